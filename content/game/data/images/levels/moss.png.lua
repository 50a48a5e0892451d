-- A patch of moss laid over the flagstones, 64 x 64, fading out at the edge.
return {
  width = 64, height = 64,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    c:circle(32, 32, 30, c:radial(32, 32, 30, { 70, 110, 40, 200 }, { 50, 90, 30, 0 }))
    c:noise(8, 8, 48, 48, 4, 9, 2, { 90, 140, 50, 0 }, { 120, 170, 70, 90 }, false)
  end,
}
