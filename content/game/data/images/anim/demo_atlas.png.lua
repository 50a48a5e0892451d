-- The demo animations' atlas, 128 x 64. Regions (x, y, width, height):
--   core    (0, 0, 32, 32)    a hot orb
--   sparks  (32, 0, 16, 16) and the three frames to its right: a star shrinking frame by frame
--   limb    (32, 16, 48, 12)  a rounded bar, its joint at the left end
--   head    (80, 16, 24, 24)  a disc with a face
--   torso   (104, 16, 24, 40) a rounded body
--   dot     (0, 32, 16, 16)   a soft white dot (the loading screen)
--   bar     (16, 32, 64, 8)   a bright bar (the loading screen)
local function star(c, cx, cy, r, colour)
  local points = {}
  for i = 0, 9 do
    local a = math.pi * i / 5 - math.pi / 2
    local rr = (i % 2 == 0) and r or r * 0.4
    points[#points + 1] = cx + math.cos(a) * rr
    points[#points + 1] = cy + math.sin(a) * rr
  end
  c:polygon(points, colour)
end

return {
  width = 128,
  height = 64,
  draw = function(c)
    c:circle(16, 16, 14, c:radial(13, 13, 15, {255, 255, 230}, {240, 120, 20}))
    c:ring(16, 16, 14, 1.2, {120, 40, 10})

    for i = 0, 3 do
      star(c, 40 + 16 * i, 8, 7 - 1.5 * i, {255, 240, 160, 255 - 40 * i})
    end

    c:line(38, 22, 74, 22, 10, c:linear(32, 16, 32, 28, {150, 190, 230}, {60, 90, 150}))
    c:circle(38, 22, 5, {40, 60, 110})

    c:circle(92, 28, 11, c:radial(89, 25, 12, {250, 220, 190}, {200, 150, 120}))
    c:circle(88, 26, 1.5, {30, 30, 30})
    c:circle(96, 26, 1.5, {30, 30, 30})
    c:line(88, 32, 96, 32, 1.2, {120, 40, 40})

    c:line(116, 24, 116, 48, 18, c:linear(104, 16, 128, 16, {90, 140, 90}, {40, 90, 50}))
    c:line(110, 22, 122, 22, 4, {140, 190, 140})

    c:circle(8, 40, 6, c:radial(8, 40, 7, {255, 255, 255}, {255, 255, 255, 0}))
    c:rect(16, 33, 64, 6, c:linear(16, 33, 16, 39, {255, 255, 255}, {150, 200, 255}))
  end,
}
