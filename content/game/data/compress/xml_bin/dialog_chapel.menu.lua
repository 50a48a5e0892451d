-- The chapel's open book, opened by its dialog trigger: the spirit of the book (0, then 19)
-- and the hero (13) speak in turn.
return kit("menu").dialogMenu({
  { "dialog_name_spirit", "dialog_chapel_line_1", composition = 0 },
  { "dialog_name_hero", "dialog_chapel_line_2", composition = 13 },
  { "dialog_name_spirit", "dialog_chapel_line_3", composition = 19 },
})
