-- The icon of the achievement "Desecrator": a gravestone on a crimson medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 84, 96}, {120, 16, 32}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:rect(24, 26, 16, 20, {170, 170, 180})
    c:circle(32, 26, 8, {170, 170, 180})
    c:line(32, 24, 32, 38, 2.5, {70, 70, 80})
    c:line(27, 29, 37, 29, 2.5, {70, 70, 80})
    c:rect(18, 45, 28, 4, {90, 64, 40})
  end,
}
