-- The icon of the achievement "Ice Scream": a flame on a ice medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 236, 255}, {60, 130, 190}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({32, 14, 43, 32, 40, 44, 32, 49, 24, 44, 21, 32}, c:linear(32, 14, 32, 49, {255, 236, 120}, {236, 70, 20}))
    c:polygon({32, 28, 37, 38, 32, 46, 27, 38}, {255, 250, 210})
  end,
}
