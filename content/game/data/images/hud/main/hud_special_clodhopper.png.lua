-- The special button's picture of a heavy boot, 64 x 64, shown in the button's item layer.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:polygon({18, 14, 34, 14, 36, 36, 52, 40, 54, 50, 14, 50}, c:linear(0, 14, 0, 50, {170, 110, 60}, {100, 60, 30}))
    c:rect(12, 48, 44, 6, {60, 40, 25})
    c:line(20, 22, 32, 22, 2, {230, 200, 150})
    c:line(20, 30, 33, 30, 2, {230, 200, 150})
  end,
}
