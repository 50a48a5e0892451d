-- A four-pointed sparkle with a glow, 32 x 32: the swirl of a portal.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 16, 10, c:radial(16, 16, 10, {255, 255, 255, 200}, {255, 255, 255, 0}))
    c:polygon({16, 1, 18, 14, 31, 16, 18, 18, 16, 31, 14, 18, 1, 16, 14, 14}, {255, 255, 255, 230})
    c:circle(16, 16, 3, {255, 255, 255, 255})
  end,
}
