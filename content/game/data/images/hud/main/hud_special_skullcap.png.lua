-- The special button's picture of a skull cap, 64 x 64, shown in the button's item layer.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 34, 20, c:radial(28, 28, 22, {245, 240, 225}, {190, 180, 160}))
    c:rect(18, 40, 28, 14, {225, 218, 200})
    c:circle(25, 36, 5, {30, 20, 30})
    c:circle(39, 36, 5, {30, 20, 30})
    c:polygon({32, 42, 29, 48, 35, 48}, {30, 20, 30})
    c:rect(12, 20, 40, 6, {90, 40, 120})
  end,
}
