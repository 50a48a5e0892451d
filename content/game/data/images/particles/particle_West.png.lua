-- A soft white streak, 32 x 32, bright at its head, which points west (north is the
-- top of the image): effects that drift one way use it, tinted by their colours.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:line(27, 16, 7, 16, 7, c:linear(27, 16, 7, 16, {255, 255, 255, 0}, {255, 255, 255, 150}))
    c:circle(7, 16, 5, c:radial(7, 16, 5, {255, 255, 255, 255}, {255, 255, 255, 0}))
  end,
}
