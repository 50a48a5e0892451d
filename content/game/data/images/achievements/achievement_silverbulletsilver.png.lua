-- The icon of the achievement "Silver Bullet Silver": a silver bullet on a silver medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 240, 246}, {128, 136, 150}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:rect(27, 30, 10, 16, {200, 206, 216})
    c:circle(32, 30, 5, {236, 240, 246})
    c:polygon({27, 30, 32, 16, 37, 30}, {236, 240, 246})
    c:rect(26, 44, 12, 3, {150, 110, 40})
  end,
}
