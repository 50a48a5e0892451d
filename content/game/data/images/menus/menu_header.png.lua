-- The banner behind headline notices such as "Level cleared": a dark crimson strip with a gold
-- trim and pointed ends, 256 x 64 (a power of two, so the sprite shows the whole picture).
local W, H = 256, 64

return {
  width = W,
  height = H,
  draw = function(c)
    local shape = { 0, H / 2, 20, 8, W - 20, 8, W, H / 2, W - 20, H - 8, 20, H - 8 }
    c:polygon({ 2, H / 2 + 3, 22, 11, W - 18, 11, W + 2, H / 2 + 3, W - 18, H - 5, 22, H - 5 }, { 0, 0, 0, 110 })
    c:polygon(shape, { 200, 150, 40 })
    c:polygon({ 5, H / 2, 22, 11, W - 22, 11, W - 5, H / 2, W - 22, H - 11, 22, H - 11 },
      c:linear(0, 11, 0, H - 11, { 120, 26, 38 }, { 58, 8, 18 }))
    c:noise(20, 11, W - 40, H - 22, 6, 31, 3, { 255, 255, 255, 0 }, { 255, 255, 255, 26 }, true)
    c:line(26, 16, W - 26, 16, 1.5, { 255, 210, 120, 110 })
  end,
}
