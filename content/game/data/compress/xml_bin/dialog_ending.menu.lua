-- The adventure's last words at dawn, opened by the book's dialog trigger: the hero (13 and
-- 16) and the spirit of the book (0 and 19); the credits follow when the book closes.
return kit("menu").dialogMenu({
  { "dialog_name_hero", "dialog_ending_line_1", composition = 13 },
  { "dialog_name_spirit", "dialog_ending_line_2", composition = 0 },
  { "dialog_name_hero", "dialog_ending_line_3", composition = 16 },
  { "dialog_name_spirit", "dialog_ending_line_4", composition = 19 },
})
