-- A large menu button pressed (also a key binding that waits for its key).
return kit("menu_art").button(240, 52, true)
