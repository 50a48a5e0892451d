-- The icon of the achievement "Melt Down": a melting drop on a ice medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 236, 255}, {60, 130, 190}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(32, 36, 10, {120, 200, 255})
    c:polygon({32, 14, 41, 32, 23, 32}, {120, 200, 255})
    c:circle(29, 34, 3, {220, 244, 255})
  end,
}
