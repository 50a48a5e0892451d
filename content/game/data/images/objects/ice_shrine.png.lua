-- The winter's dialog stone: its rune glowing and gone dark.
return kit("level_objects").image("ice_shrine")
