-- A large menu button at rest, 240 x 52.
return kit("menu_art").button(240, 52, false)
