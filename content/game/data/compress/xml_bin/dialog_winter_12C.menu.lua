-- The winter campaign's end, opened by the stone that lights up once the ice golem has fallen:
-- the heroine (compositions 13 and 16) alone; the credits follow.
return kit("menu").dialogMenu({
  { "dialog_name_heroine", "dialog_12c_line_1", composition = 13 },
  { "dialog_name_heroine", "dialog_12c_line_2", composition = 16 },
}, "dialog_winter_cast")
