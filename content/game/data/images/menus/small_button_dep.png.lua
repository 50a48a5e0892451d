-- A small menu button at rest, 112 x 44.
return kit("menu_art").button(112, 44, false)
