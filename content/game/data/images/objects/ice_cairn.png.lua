-- The winter's spawning cairn: whole and split.
return kit("level_objects").image("ice_cairn")
