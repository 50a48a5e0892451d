-- A wisp of cold mist, 32 x 32: a thin, ragged puff along the ice beam.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 16, 14, c:radial(16, 16, 14, {225, 240, 255, 150}, {225, 240, 255, 0}))
    c:noise(0, 0, 32, 32, 6, 31, 3, {160, 190, 220, 255}, {255, 255, 255, 255}, true)
    for i = 0, 4 do
      local a = i * 2 * math.pi / 5 + 0.7
      c:eraseCircle(16 + 12 * math.cos(a), 16 + 12 * math.sin(a), 5, 0.3)
    end
  end,
}
