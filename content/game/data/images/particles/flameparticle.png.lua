-- A flame tongue, 32 x 32: a soft teardrop, white at its heart; the flame thrower's emitter
-- colours it from yellow to red.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 19, 12, c:radial(16, 19, 12, {255, 255, 255, 255}, {255, 255, 255, 0}))
    c:circle(16, 12, 7, c:radial(16, 12, 7, {255, 255, 255, 180}, {255, 255, 255, 0}))
    c:noise(0, 0, 32, 32, 5, 23, 2, {220, 220, 220, 255}, {255, 255, 255, 255}, true)
  end,
}
