-- A soft white streak, 32 x 32, bright at its head, which points east (north is the
-- top of the image): effects that drift one way use it, tinted by their colours.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:line(5, 16, 25, 16, 7, c:linear(5, 16, 25, 16, {255, 255, 255, 0}, {255, 255, 255, 150}))
    c:circle(25, 16, 5, c:radial(25, 16, 5, {255, 255, 255, 255}, {255, 255, 255, 0}))
  end,
}
