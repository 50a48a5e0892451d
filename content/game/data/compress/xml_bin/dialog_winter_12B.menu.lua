-- The winter campaign's meeting with the ice golem: the heroine (compositions 13 and 16) and the
-- golem (7 and 22) speak in turn.
return kit("menu").dialogMenu({
  { "dialog_name_heroine", "dialog_12b_line_1", composition = 13 },
  { "dialog_name_golem", "dialog_12b_line_2", composition = 7 },
  { "dialog_name_heroine", "dialog_12b_line_3", composition = 16 },
  { "dialog_name_golem", "dialog_12b_line_4", composition = 22 },
}, "dialog_winter_cast")
