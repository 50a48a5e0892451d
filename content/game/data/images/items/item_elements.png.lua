-- The nineteen items on a grid of eight columns of 32 x 32 cells.
return kit("level_objects").itemGridImage()
