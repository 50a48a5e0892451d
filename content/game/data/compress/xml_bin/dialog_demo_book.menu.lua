-- The crypt yard's open book, opened by its dialog trigger: the hero (13) and the spirit of
-- the book (0, then 19) speak in turn.
return kit("menu").dialogMenu({
  { "dialog_name_hero", "dialog_book_line_1", composition = 13 },
  { "dialog_name_spirit", "dialog_book_line_2", composition = 0 },
  { "dialog_name_spirit", "dialog_book_line_3", composition = 0 },
  { "dialog_name_hero", "dialog_book_line_4", composition = 16 },
  { "dialog_name_spirit", "dialog_book_line_5", composition = 19 },
})
