-- The icon of the achievement "Minor Brain Bath": a brain in flames on a silver medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 240, 246}, {128, 136, 150}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({20, 40, 32, 18, 44, 40}, {236, 110, 30})
    c:circle(28, 34, 7, {240, 160, 180})
    c:circle(36, 34, 7, {240, 160, 180})
    c:line(32, 28, 32, 40, 1.5, {170, 80, 110})
  end,
}
