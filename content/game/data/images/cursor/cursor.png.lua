-- The mouse pointer: a frosted arrow with a dark rim and a soft shadow. Its tip is the
-- pixel (1, 1), where the pointer's hot spot sits.
local arrow = {
  1, 1,
  1, 22,
  6, 17.5,
  10, 26.5,
  13.5, 25,
  9.5, 16.5,
  16, 16.5,
}

local function shifted(points, dx, dy)
  local out = {}
  for i = 1, #points, 2 do
    out[i] = points[i] + dx
    out[i + 1] = points[i + 1] + dy
  end
  return out
end

return {
  width = 32,
  height = 32,
  draw = function(c)
    -- Shadow first, offset down and right.
    c:polygon(shifted(arrow, 1.5, 1.5), {0, 0, 0, 90})
    -- Body: white at the tip, a cold blue toward the tail.
    c:polygon(arrow, c:linear(1, 1, 12, 26, {255, 255, 255}, {176, 214, 240}))
    -- A little frost on the body.
    c:noise(1, 1, 16, 26, 3, 7, 2, {255, 255, 255, 0}, {140, 190, 230, 90}, true)
    -- Rim along every edge.
    local n = #arrow
    for i = 1, n, 2 do
      local j = (i + 1) % n + 1
      c:line(arrow[i], arrow[i + 1], arrow[j], arrow[j + 1], 1.2, {20, 34, 58})
    end
  end,
}
