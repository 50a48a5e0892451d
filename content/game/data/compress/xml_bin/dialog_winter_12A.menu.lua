-- The winter campaign's last hall, opened by its glowing stone: the hero (compositions 13 and
-- 16) speaks alone before the ice golem rises.
return kit("menu").dialogMenu({
  { "dialog_name_hero", "dialog_12a_line_1", composition = 13 },
  { "dialog_name_hero", "dialog_12a_line_2", composition = 16 },
})
