-- The icon of the achievement "Vandal": a torn banner on a crimson medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 84, 96}, {120, 16, 32}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:line(20, 14, 44, 14, 3, {176, 120, 20})
    c:polygon({23, 15, 41, 15, 41, 46, 36, 40, 32, 48, 28, 40, 23, 46}, {190, 30, 44})
    c:line(30, 22, 36, 34, 2, {40, 10, 16})
  end,
}
