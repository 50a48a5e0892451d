-- The panel behind small pop-up messages: a rounded dark plum card with a thin gold rim,
-- 256 x 128.
local W, H = 256, 128
local R = 14

local function roundedRect(c, x, y, w, h, r, paint)
  c:rect(x + r, y, w - 2 * r, h, paint)
  c:rect(x, y + r, r, h - 2 * r, paint)
  c:rect(x + w - r, y + r, r, h - 2 * r, paint)
  c:circle(x + r, y + r, r, paint)
  c:circle(x + w - r, y + r, r, paint)
  c:circle(x + r, y + h - r, r, paint)
  c:circle(x + w - r, y + h - r, r, paint)
end

return {
  width = W,
  height = H,
  draw = function(c)
    roundedRect(c, 3, 5, W - 4, H - 6, R, { 0, 0, 0, 90 })
    roundedRect(c, 1, 1, W - 4, H - 6, R, { 196, 150, 60 })
    roundedRect(c, 4, 4, W - 10, H - 12, R - 3, c:linear(0, 4, 0, H - 8, { 62, 30, 56 }, { 28, 12, 30 }))
    c:noise(4, 4, W - 10, H - 12, 8, 17, 3, { 255, 255, 255, 0 }, { 255, 255, 255, 18 }, true)
  end,
}
