-- The icon of the achievement "Uneducation": a rat on a bronze medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {214, 140, 84}, {120, 64, 28}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(30, 34, 10, {150, 140, 130})
    c:circle(40, 30, 6, {150, 140, 130})
    c:circle(42, 25, 3, {200, 170, 170})
    c:circle(42, 30, 1.5, {20, 20, 20})
    c:line(20, 38, 12, 30, 2, {200, 170, 170})
  end,
}
