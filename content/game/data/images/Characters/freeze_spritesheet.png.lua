-- The frost that encases a frozen character: four 64 x 64 cells of ice crust, each a cluster of
-- pale blue shards over a translucent glaze, lit from the upper left.
return {
  width = 256, height = 64,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    for cell = 0, 3 do
      local cx, cy = cell * 64 + 32, 34
      c:circle(cx, cy, 24, c:radial(cx - 6, cy - 8, 26, { 220, 240, 255, 150 }, { 90, 150, 210, 90 }))
      for k = 0, 6 do
        local a = (k * 2.39996 + cell * 0.7) % (2 * math.pi)
        local r = 12 + (k * 5 + cell * 3) % 10
        local tipX, tipY = cx + r * math.cos(a), cy - 6 + r * math.sin(a) * 0.8
        local baseX, baseY = cx + 5 * math.cos(a + 1.4), cy + 4 * math.sin(a + 1.4)
        local sideX, sideY = cx + 5 * math.cos(a - 1.4), cy + 4 * math.sin(a - 1.4)
        c:polygon({ tipX, tipY, baseX, baseY, sideX, sideY },
                  c:linear(tipX, tipY, cx, cy, { 245, 252, 255, 230 }, { 120, 180, 230, 200 }))
      end
      c:line(cx - 12, cy - 10, cx - 4, cy - 16, 2, { 255, 255, 255, 220 })
      c:ring(cx, cy, 24, 1.5, { 60, 110, 170, 200 })
    end
  end,
}
