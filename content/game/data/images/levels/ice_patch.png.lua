-- A sheet of clear ice over the snow, 64 x 64, glassy at the centre and fading out at the edge.
return {
  width = 64, height = 64,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    c:circle(32, 32, 30, c:radial(28, 28, 30, { 190, 225, 250, 210 }, { 140, 190, 230, 0 }))
    c:line(18, 22, 40, 30, 1, { 255, 255, 255, 150 })
    c:line(30, 40, 46, 36, 1, { 255, 255, 255, 120 })
  end,
}
