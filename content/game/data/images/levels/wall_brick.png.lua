-- Old brick, 128 x 128, tiling: staggered courses of dark red brick with grey mortar.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill({ 70, 66, 62 })
    for row = 0, 7 do
      local shift = (row % 2) * 16
      for col = -1, 4 do
        local x = col * 32 + shift
        c:rect(x + 1, row * 16 + 1, 30, 14, { 118 - row * 3, 50, 40 })
      end
    end
    c:noise(0, 0, 128, 128, 5, 3, 2, { 0, 0, 0, 0 }, { 0, 0, 0, 60 }, true)
  end,
}
