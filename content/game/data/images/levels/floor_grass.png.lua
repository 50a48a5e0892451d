-- Trampled graveyard grass, 128 x 128, tiling: dark green with lighter tufts.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill({ 46, 70, 38 })
    c:noise(0, 0, 128, 128, 6, 19, 4, { 34, 54, 28 }, { 78, 104, 52 }, true)
    for i = 0, 40 do
      local x, y = (i * 37) % 128, (i * 53) % 128
      c:line(x, y, x + 2, y - 5, 1, { 110, 140, 70, 160 })
    end
  end,
}
