-- The icon of the achievement "Dead Trilogy": three small skulls on a silver medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 240, 246}, {128, 136, 150}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    for i, x in ipairs({20, 32, 44}) do
      local y = i == 2 and 26 or 36
      c:circle(x, y, 7, {236, 232, 220})
      c:circle(x - 2.5, y, 1.8, {30, 20, 24})
      c:circle(x + 2.5, y, 1.8, {30, 20, 24})
    end
  end,
}
