-- An ice shard burst, 32 x 32: a bright core with six sharp rays, where the ice beam hits.
return {
  width = 32,
  height = 32,
  draw = function(c)
    for i = 0, 5 do
      local a = i * math.pi / 3
      local x, y = 16 + 14 * math.cos(a), 16 + 14 * math.sin(a)
      local px, py = 2.2 * math.cos(a + math.pi / 2), 2.2 * math.sin(a + math.pi / 2)
      c:polygon({16 + px, 16 + py, x, y, 16 - px, 16 - py}, {205, 235, 255, 230})
    end
    c:circle(16, 16, 6, c:radial(16, 16, 6, {255, 255, 255, 255}, {200, 230, 255, 0}))
  end,
}
