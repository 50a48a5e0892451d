-- The window icon: an ice crystal on a frosted blue disc. Drawn at 64 x 64 for the window;
-- every length follows the canvas, so the desktop's icons are drawn from this source at
-- their own sizes (`dvpack image`), with strokes kept at least a pixel wide.
local size = 64

local function star(cx, cy, outer, inner, points, turn)
  local out = {}
  for k = 0, points * 2 - 1 do
    local r = (k % 2 == 0) and outer or inner
    local a = turn + k * math.pi / points
    out[#out + 1] = cx + r * math.sin(a)
    out[#out + 1] = cy - r * math.cos(a)
  end
  return out
end

return {
  width = size,
  height = size,
  draw = function(c)
    local u = c.width / size
    local centre = c.width / 2
    local function stroke(w) return math.max(1, w * u) end
    -- The disc: a deep blue fading to night at the rim.
    c:circle(centre, centre, 30 * u, c:radial(centre - 8 * u, centre - 10 * u, 38 * u, {96, 168, 224}, {14, 32, 70}))
    -- Frost over the disc only: the noise keeps each pixel's alpha.
    c:noise(0, 0, c.width, c.height, 6 * u, 1234, 3, {255, 255, 255, 0}, {255, 255, 255, 70}, true)
    c:ring(centre, centre, 29.5 * u, stroke(2), {200, 232, 255, 220})
    -- Six arms of the crystal, with side branches.
    for k = 0, 5 do
      local a = k * math.pi / 3
      local sx, sy = math.sin(a), -math.cos(a)
      c:line(centre, centre, centre + 22 * u * sx, centre + 22 * u * sy, stroke(3), {240, 250, 255})
      for _, t in ipairs({ 10, 16 }) do
        local bx, by = centre + t * u * sx, centre + t * u * sy
        for _, side in ipairs({ -1, 1 }) do
          local b = a + side * math.pi / 4
          c:line(bx, by, bx + 6 * u * math.sin(b), by - 6 * u * math.cos(b), stroke(2), {220, 240, 255})
        end
      end
    end
    -- The glowing core.
    c:polygon(star(centre, centre, 9 * u, 4 * u, 6, 0), {255, 255, 255})
    c:circle(centre, centre, 3 * u, {180, 226, 255})
  end,
}
