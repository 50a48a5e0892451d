-- A wall of packed ice, 128 x 128, tiling: pale cyan with cracks.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill(c:linear(0, 0, 0, 128, { 200, 232, 248 }, { 120, 170, 210 }))
    c:noise(0, 0, 128, 128, 9, 5, 3, { 255, 255, 255, 0 }, { 255, 255, 255, 70 }, true)
    c:line(10, 0, 40, 60, 1, { 90, 130, 170 })
    c:line(40, 60, 30, 128, 1, { 90, 130, 170 })
    c:line(90, 0, 100, 80, 1, { 90, 130, 170 })
  end,
}
