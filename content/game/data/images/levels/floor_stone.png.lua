-- Flagstones of the crypt yard, 128 x 128, tiling: four slabs with dark joints and worn grain.
return {
  width = 128, height = 128,
  draw = function(c)
    c:fill({ 92, 88, 82 })
    c:noise(0, 0, 128, 128, 10, 7, 3, { 70, 66, 62 }, { 120, 114, 106 }, true)
    for _, s in ipairs({ { 2, 2 }, { 66, 2 }, { 2, 66 }, { 66, 66 } }) do
      c:rect(s[1], s[2], 60, 60, { 255, 255, 255, 14 })
    end
    c:line(0, 64, 128, 64, 2, { 40, 38, 36 })
    c:line(64, 0, 64, 128, 2, { 40, 38, 36 })
    c:line(0, 1, 128, 1, 2, { 40, 38, 36 })
    c:line(1, 0, 1, 128, 2, { 40, 38, 36 })
  end,
}
