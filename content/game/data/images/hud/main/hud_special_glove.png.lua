-- The special button's picture of a charming glove, 64 x 64, shown in the button's item layer.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 38, 14, c:radial(28, 34, 16, {250, 240, 250}, {200, 160, 220}))
    for i = 0, 3 do c:line(22 + 7 * i, 30, 22 + 7 * i, 12 + (i == 1 and 0 or 3), 6, {240, 220, 245}) end
    c:line(18, 40, 10, 30, 6, {240, 220, 245})
    c:rect(20, 50, 24, 8, {160, 60, 170})
  end,
}
