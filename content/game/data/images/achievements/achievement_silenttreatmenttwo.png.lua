-- The icon of the achievement "Major Silent Treatment": a mime's mask on a gold medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {255, 224, 110}, {176, 120, 20}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(32, 31, 14, {246, 246, 250})
    c:line(24, 27, 29, 27, 2.5, {20, 20, 30})
    c:line(35, 27, 40, 27, 2.5, {20, 20, 30})
    c:line(26, 38, 38, 38, 2, {20, 20, 30})
    c:line(36, 21, 40, 17, 2, {20, 20, 30})
  end,
}
