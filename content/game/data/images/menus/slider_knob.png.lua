-- The volume sliders' knob, 24 x 44.
return kit("menu_art").knob(24, 44)
