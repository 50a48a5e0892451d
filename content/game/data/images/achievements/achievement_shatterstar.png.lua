-- The icon of the achievement "Shatter Star": ice shards around a star on a ice medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 236, 255}, {60, 130, 190}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:polygon({32, 14, 36, 30, 32, 50, 28, 30}, {200, 240, 255})
    c:polygon({14, 32, 30, 28, 50, 32, 30, 36}, {200, 240, 255})
    c:circle(32, 32, 4, {255, 255, 255})
  end,
}
