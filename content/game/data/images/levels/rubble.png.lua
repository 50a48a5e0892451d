-- Broken masonry, 64 x 64: grey lumps with dark cracks.
return {
  width = 64, height = 64,
  draw = function(c)
    c:fill({ 110, 100, 88 })
    c:noise(0, 0, 64, 64, 6, 13, 3, { 80, 72, 64 }, { 150, 140, 126 }, true)
    c:line(4, 20, 60, 28, 2, { 50, 44, 40 })
    c:line(20, 4, 28, 60, 2, { 50, 44, 40 })
  end,
}
