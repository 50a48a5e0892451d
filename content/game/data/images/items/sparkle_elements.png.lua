-- The ten frames of the twinkle over an item lying in the level, side by side.
return kit("level_objects").twinkleSheetImage()
