-- The icon of the achievement "Bottom Feeder": a skull on a crimson medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 84, 96}, {120, 16, 32}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(32, 29, 13, {236, 232, 220})
    c:rect(25, 36, 14, 8, {236, 232, 220})
    c:circle(27, 29, 3.5, {30, 20, 24})
    c:circle(37, 29, 3.5, {30, 20, 24})
    c:polygon({32, 33, 30, 37, 34, 37}, {30, 20, 24})
  end,
}
