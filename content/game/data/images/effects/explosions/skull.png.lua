-- The skullcap's sign, a pale skull that rises in the middle of its ring.
return {
  width = 32, height = 32,
  draw = function(c)
    c:circle(16, 14, 11, { 40, 10, 60, 255 })
    c:circle(16, 14, 9.5, { 235, 220, 255, 255 })
    c:rect(11, 20, 10, 7, { 235, 220, 255, 255 })
    c:circle(12, 13, 3, { 90, 30, 140, 255 })
    c:circle(20, 13, 3, { 90, 30, 140, 255 })
    c:rect(13, 23, 1.5, 4, { 90, 30, 140, 255 })
    c:rect(17, 23, 1.5, 4, { 90, 30, 140, 255 })
  end,
}
