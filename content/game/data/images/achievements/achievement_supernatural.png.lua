-- The icon of the achievement "Supernatural": a star on a gold medallion, 64 x 64.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:circle(32, 33, 31, {0, 0, 0, 110})
    c:circle(32, 32, 30, c:radial(22, 20, 44, {255, 224, 110}, {176, 120, 20}))
    c:circle(32, 32, 24, c:radial(32, 32, 24, {46, 30, 44}, {18, 10, 20}))
    local p = {}
    for i = 0, 9 do
      local r = i % 2 == 0 and 17 or 7
      local a = -math.pi / 2 + i * math.pi / 5
      p[#p + 1] = 32 + r * math.cos(a)
      p[#p + 1] = 32 + r * math.sin(a)
    end
    c:polygon(p, {255, 236, 140})
  end,
}
