-- The dialog book: open and closed.
return kit("level_objects").image("book")
