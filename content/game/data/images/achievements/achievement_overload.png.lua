-- The icon of the achievement "Overload": a lightning bolt on a gold medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {255, 224, 110}, {176, 120, 20}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({35, 12, 22, 34, 31, 34, 27, 52, 42, 28, 33, 28}, {255, 240, 110})
  end,
}
