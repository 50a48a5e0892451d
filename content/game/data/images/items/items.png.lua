-- The nineteen items lying in the level, one 32 x 32 cell per pickup id.
return kit("level_objects").itemSheetImage()
