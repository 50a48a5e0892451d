-- The icon of the achievement "Defacer": a split book on a crimson medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {236, 84, 96}, {120, 16, 32}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({18, 20, 31, 24, 31, 46, 18, 42}, {120, 60, 40})
    c:polygon({46, 20, 33, 24, 33, 46, 46, 42}, {120, 60, 40})
    c:polygon({20, 22, 30, 25, 30, 43, 20, 40}, {240, 230, 200})
    c:polygon({44, 22, 34, 25, 34, 43, 44, 40}, {240, 230, 200})
  end,
}
