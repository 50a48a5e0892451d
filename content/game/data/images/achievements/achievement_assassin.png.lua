-- The icon of the achievement "Assassin": a crosshair on a silver medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 240, 246}, {128, 136, 150}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:ring(32, 32, 13, 3, {255, 80, 70})
    c:line(32, 14, 32, 24, 3, {255, 80, 70})
    c:line(32, 40, 32, 50, 3, {255, 80, 70})
    c:line(14, 32, 24, 32, 3, {255, 80, 70})
    c:line(40, 32, 50, 32, 3, {255, 80, 70})
    c:circle(32, 32, 2.5, {255, 220, 200})
  end,
}
