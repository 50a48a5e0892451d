-- The icon of the achievement "Laid To Rest": a coffin on a violet medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 130, 255}, {80, 30, 140}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({26, 14, 38, 14, 42, 24, 37, 50, 27, 50, 22, 24}, {110, 70, 40})
    c:line(32, 22, 32, 38, 2.5, {255, 224, 110})
    c:line(27, 28, 37, 28, 2.5, {255, 224, 110})
  end,
}
