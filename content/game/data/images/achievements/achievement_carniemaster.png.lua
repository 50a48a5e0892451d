-- The icon of the achievement "Carnie Master": a crystal ball on a stand on a violet medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 130, 255}, {80, 30, 140}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(32, 28, 11, c:radial(28, 24, 14, {220, 200, 255}, {110, 60, 190}))
    c:polygon({24, 46, 40, 46, 36, 38, 28, 38}, {176, 120, 20})
  end,
}
