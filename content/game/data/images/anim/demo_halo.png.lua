-- A soft round glow, 64 x 64, drawn additively around the demo orb and as the burst's ring.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 32, 31, c:radial(32, 32, 31, {255, 200, 120, 200}, {255, 120, 40, 0}))
    c:ring(32, 32, 24, 3, {255, 230, 180, 90})
  end,
}
