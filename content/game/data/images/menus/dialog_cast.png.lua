-- The dialogs' portraits, text panel and ornament.
return kit("menu_art").dialogCast()
