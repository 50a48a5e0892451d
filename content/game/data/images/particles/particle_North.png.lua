-- A soft white streak, 32 x 32, bright at its head, which points north (north is the
-- top of the image): effects that drift one way use it, tinted by their colours.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:line(16, 27, 16, 7, 7, c:linear(16, 27, 16, 7, {255, 255, 255, 0}, {255, 255, 255, 150}))
    c:circle(16, 7, 5, c:radial(16, 7, 5, {255, 255, 255, 255}, {255, 255, 255, 0}))
  end,
}
