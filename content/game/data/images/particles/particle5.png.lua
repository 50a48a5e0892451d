-- A ragged puff, 32 x 32: smoke and the sparks of a hit. Noise breaks up its edge, so puffs
-- drawn over each other do not show as rings.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 16, 14, c:radial(16, 16, 14, {255, 255, 255, 230}, {255, 255, 255, 0}))
    c:noise(0, 0, 32, 32, 6, 5, 3, {200, 200, 200, 255}, {255, 255, 255, 255}, true)
    for i = 0, 5 do
      local a = i * math.pi / 3 + 0.4
      c:eraseCircle(16 + 13 * math.cos(a), 16 + 13 * math.sin(a), 4, 0.4)
    end
  end,
}
