-- Drifted snow, 128 x 128, tiling: blue-white with soft shadows.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill({ 220, 230, 242 })
    c:noise(0, 0, 128, 128, 12, 41, 3, { 180, 196, 220 }, { 248, 252, 255 }, true)
  end,
}
