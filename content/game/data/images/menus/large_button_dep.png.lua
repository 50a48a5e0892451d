-- A large menu button at rest, 256 x 52.
return kit("menu_art").button(256, 52, false)
