-- The torch's post, 64 x 64: an iron cup on a wooden pole, standing on its base at the bottom.
return {
  width = 64, height = 64,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    c:rect(28, 20, 8, 40, c:linear(28, 0, 36, 0, { 110, 80, 50 }, { 60, 42, 28 }))
    c:polygon({ 20, 14, 44, 14, 40, 24, 24, 24 }, { 50, 48, 54 })
    c:rect(22, 58, 20, 5, { 60, 56, 52 })
  end,
}
