-- The blood decals that dying enemies leave: eight splats in 64 x 64 cells, four columns by
-- two rows (256 x 128), drawn white so each decal takes its enemy type's colour.
return {
  width = 256, height = 128,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    for cell = 0, 7 do
      local cx, cy = (cell % 4) * 64 + 32, math.floor(cell / 4) * 64 + 32
      c:circle(cx, cy, 12 + cell % 3 * 3, { 255, 255, 255, 230 })
      for k = 0, 5 + cell do
        local a = (k * 2.39996 + cell) % (2 * math.pi)
        local r = 14 + (k * 7 + cell * 5) % 14
        local x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        c:line(cx, cy, x, y, 3 + (k % 2), { 255, 255, 255, 200 })
        c:circle(x, y, 2 + (k + cell) % 3, { 255, 255, 255, 210 })
      end
    end
  end,
}
