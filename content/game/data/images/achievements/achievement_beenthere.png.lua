-- The icon of the achievement "Been There, Done That": a finish flag on a gold medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {255, 224, 110}, {176, 120, 20}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    c:line(22, 14, 22, 50, 3, {220, 210, 190})
    for r = 0, 2 do
      for k = 0, 3 do
        local dark = (r + k) % 2 == 0
        c:rect(23 + k * 5, 15 + r * 5, 5, 5, dark and {30, 30, 36} or {246, 246, 246})
      end
    end
  end,
}
