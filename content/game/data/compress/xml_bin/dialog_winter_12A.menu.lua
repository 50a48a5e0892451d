-- The winter campaign's last hall, opened by its glowing stone: the heroine (compositions 13 and
-- 16) speaks alone before the ice golem rises.
return kit("menu").dialogMenu({
  { "dialog_name_heroine", "dialog_12a_line_1", composition = 13 },
  { "dialog_name_heroine", "dialog_12a_line_2", composition = 16 },
}, "dialog_winter_cast")
