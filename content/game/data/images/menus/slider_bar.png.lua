-- The volume sliders' bar, 256 x 32.
return kit("menu_art").bar(256, 32)
