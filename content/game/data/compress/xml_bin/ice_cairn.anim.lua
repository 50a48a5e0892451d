-- The winter's spawning cairn, one composition per set-up of its script: 0 whole, 1 split.
return kit("level_objects").animation("ice_cairn", { { cell = 0 }, { cell = 1, sway = 2 } })
