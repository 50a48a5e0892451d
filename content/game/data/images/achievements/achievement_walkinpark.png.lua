-- The icon of the achievement "A Walk in the Park": a tree in a park on a silver medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 240, 246}, {128, 136, 150}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:rect(30, 34, 4, 12, {120, 80, 40})
    c:circle(32, 27, 11, {90, 190, 80})
    c:circle(26, 31, 6, {70, 160, 64})
    c:circle(38, 31, 6, {70, 160, 64})
    c:rect(16, 45, 32, 3, {70, 140, 60})
  end,
}
