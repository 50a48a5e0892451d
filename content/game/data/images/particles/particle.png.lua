-- A soft white dot, 32 x 32: the fire's flames and the snowflakes, tinted by their colours.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 16, 15.5, c:radial(16, 16, 15.5, {255, 255, 255, 255}, {255, 255, 255, 0}))
    c:circle(16, 16, 6, c:radial(16, 16, 6, {255, 255, 255, 160}, {255, 255, 255, 0}))
  end,
}
