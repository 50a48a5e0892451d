-- The icon of the achievement "Paranormal Paranoia": a ghost on a violet medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {190, 130, 255}, {80, 30, 140}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:circle(32, 28, 11, {236, 244, 255})
    c:polygon({21, 28, 43, 28, 43, 46, 38, 42, 32, 47, 26, 42, 21, 46}, {236, 244, 255})
    c:circle(28, 27, 2.5, {30, 30, 50})
    c:circle(36, 27, 2.5, {30, 30, 50})
  end,
}
