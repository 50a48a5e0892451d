-- The sparkle left where an item was taken.
return kit("level_objects").sparkleImage()
