-- The icon of the achievement "Top of the Food-Chain": a knife and fork on a platinum medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {226, 244, 255}, {110, 150, 190}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:line(25, 16, 25, 48, 3, {220, 224, 232})
    c:line(21, 16, 21, 26, 2, {220, 224, 232})
    c:line(29, 16, 29, 26, 2, {220, 224, 232})
    c:line(21, 26, 29, 26, 2, {220, 224, 232})
    c:polygon({38, 16, 43, 20, 42, 34, 39, 34}, {220, 224, 232})
    c:line(40, 34, 40, 48, 3, {220, 224, 232})
  end,
}
