-- The mouse pointer: a frosted arrow with a dark rim and a soft shadow. The game centres
-- the cursor image on the pointer, so the arrow's tip sits at the image's centre (32, 32)
-- and the arrow fills the lower right quarter.
local tip = 32
local arrow = {
  0, 0,
  0, 21,
  5, 16.5,
  9, 25.5,
  12.5, 24,
  8.5, 15.5,
  15, 15.5,
}
for i = 1, #arrow do arrow[i] = arrow[i] + tip end

local function shifted(points, dx, dy)
  local out = {}
  for i = 1, #points, 2 do
    out[i] = points[i] + dx
    out[i + 1] = points[i + 1] + dy
  end
  return out
end

return {
  width = 64,
  height = 64,
  draw = function(c)
    -- Shadow first, offset down and right.
    c:polygon(shifted(arrow, 1.5, 1.5), {0, 0, 0, 90})
    -- Body: white at the tip, a cold blue toward the tail.
    c:polygon(arrow, c:linear(tip, tip, tip + 11, tip + 25, {255, 255, 255}, {176, 214, 240}))
    -- A little frost on the body.
    c:noise(tip, tip, 16, 26, 3, 7, 2, {255, 255, 255, 0}, {140, 190, 230, 90}, true)
    -- Rim along every edge.
    local n = #arrow
    for i = 1, n, 2 do
      local j = (i + 1) % n + 1
      c:line(arrow[i], arrow[i + 1], arrow[j], arrow[j + 1], 1.2, {20, 34, 58})
    end
  end,
}
