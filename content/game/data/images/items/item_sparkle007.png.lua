-- Frame 7 of the twinkle over an item lying in the level.
return kit("level_objects").twinkleImage(6)
