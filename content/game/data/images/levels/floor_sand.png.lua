-- The arena's packed sand, 128 x 128, tiling: warm ochre with grit.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill({ 150, 122, 80 })
    c:noise(0, 0, 128, 128, 8, 23, 3, { 120, 96, 62 }, { 182, 152, 104 }, true)
  end,
}
