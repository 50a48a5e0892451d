-- A four-pointed twinkle, 32 x 32: a soft core with thin horizontal and vertical rays, for
-- glints and sparkles, tinted by their effect's colours.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:line(2, 16, 30, 16, 2, c:radial(16, 16, 14, {255, 255, 255, 230}, {255, 255, 255, 0}))
    c:line(16, 2, 16, 30, 2, c:radial(16, 16, 14, {255, 255, 255, 230}, {255, 255, 255, 0}))
    c:circle(16, 16, 6, c:radial(16, 16, 6, {255, 255, 255, 255}, {255, 255, 255, 0}))
  end,
}
