-- The glove's lightning beam: a white-hot core in a blue glow, across the strip.
return {
  width = 64, height = 16,
  draw = function(c)
    c:rect(0, 0, 64, 16, c:linear(0, 0, 0, 16, { 80, 120, 255, 0 }, { 80, 120, 255, 0 }))
    c:rect(0, 3, 64, 10, c:linear(0, 3, 0, 13, { 90, 140, 255, 0 }, { 90, 140, 255, 0 }))
    for y = 0, 15 do
      local d = math.abs(y - 7.5) / 7.5
      local a = math.floor(255 * math.max(0, 1 - d) ^ 1.5)
      local w = math.floor(255 * math.max(0, 1 - d * 2.5))
      for x = 0, 63 do c:set(x, y, { math.max(w, 110), math.max(w, 160), 255, a }) end
    end
  end,
}
