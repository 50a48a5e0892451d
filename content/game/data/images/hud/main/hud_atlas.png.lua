-- The HUD atlas, 512 x 512: every HUD picture except the special items. The game cuts the
-- widget pictures by these rectangles (x, y, width, height), so they must stay where they are:
--   radar dot     (313, 30, 2, 2)      plain white, tinted per target
--   stick knob    (0, 130, 64, 62)     a ringed knob
--   meter bar     (175, 165, 189, 8)   the health bar
--   pause button  (124, 144, 32, 32)   two bars on a plate
--   flash         (0, 193, 240, 160)   a vignette, clear in the middle (drawn every frame)
--   weapon arrow  (0, 476, 24, 36)     a curved arrow
--   weapon strips (372, 320, 140, 192) six rows of 32; row r from the bottom (r = 0 at
--                 y 480) shows crossbow, coil gun, grenade launcher, machine gun, flame
--                 thrower, ice gun
-- The frame animation (hud.anim.lua) uses:
--   radar disc    (400, 0, 96, 96)     the radar's backdrop
--   meter frame   (0, 96, 272, 24)     the plate under the health bar
-- The special button's animation (hudSpecial.anim.lua) uses:
--   special plate (160, 0, 64, 64)     the ring under the item picture
-- A rounded plate, filled once so its corners are no darker than its middle.
local function plate(c, x, y, w, h, r)
  local points = {}
  local corners = { { x + w - r, y + r, -90 }, { x + w - r, y + h - r, 0 }, { x + r, y + h - r, 90 }, { x + r, y + r, 180 } }
  for _, k in ipairs(corners) do
    for i = 0, 6 do
      local a = math.rad(k[3] + 15 * i)
      points[#points + 1] = k[1] + r * math.cos(a)
      points[#points + 1] = k[2] + r * math.sin(a)
    end
  end
  c:polygon(points, {20, 24, 34, 210})
  c:rect(x + r, y + 1, w - 2 * r, 1.5, {150, 160, 190, 160})
  c:rect(x + r, y + h - 2.5, w - 2 * r, 1.5, {8, 8, 12, 200})
end

-- The weapon silhouettes, drawn in a 140 x 32 strip whose top-left is (x, y).
local weapons = {
  -- crossbow: a stock and a bow
  function(c, x, y)
    c:line(x + 40, y + 16, x + 100, y + 16, 5, {120, 80, 40})
    c:line(x + 92, y + 5, x + 92, y + 27, 3, {200, 170, 110})
    c:line(x + 92, y + 5, x + 70, y + 16, 1, {230, 230, 230})
    c:line(x + 92, y + 27, x + 70, y + 16, 1, {230, 230, 230})
  end,
  -- coil gun: a barrel wound with copper rings
  function(c, x, y)
    c:line(x + 38, y + 16, x + 104, y + 16, 8, {90, 100, 120})
    for i = 0, 5 do c:ring(x + 56 + 8 * i, y + 16, 5, 2, {220, 130, 50}) end
  end,
  -- grenade launcher: a fat drum and a short barrel
  function(c, x, y)
    c:line(x + 40, y + 18, x + 104, y + 18, 9, {70, 90, 60})
    c:circle(x + 62, y + 18, 10, {100, 120, 80})
    c:circle(x + 62, y + 18, 4, {40, 50, 30})
  end,
  -- machine gun: a long barrel with a magazine
  function(c, x, y)
    c:line(x + 36, y + 14, x + 108, y + 14, 5, {110, 110, 120})
    c:rect(x + 60, y + 14, 8, 13, {80, 80, 90})
    c:line(x + 36, y + 14, x + 48, y + 24, 6, {90, 60, 40})
  end,
  -- flame thrower: a tank and a nozzle with a flame
  function(c, x, y)
    c:line(x + 40, y + 18, x + 92, y + 18, 6, {150, 60, 30})
    c:circle(x + 50, y + 18, 9, {190, 80, 40})
    c:polygon({x + 92, y + 12, x + 110, y + 18, x + 92, y + 24}, {255, 190, 40})
  end,
  -- ice gun: a pale barrel with a crystal
  function(c, x, y)
    c:line(x + 40, y + 16, x + 100, y + 16, 6, {150, 200, 230})
    c:polygon({x + 100, y + 16, x + 108, y + 8, x + 116, y + 16, x + 108, y + 24}, {200, 240, 255})
  end,
}

return {
  width = 512,
  height = 512,
  draw = function(c)
    -- The radar dot: plain white so the radar's tint is its colour.
    c:rect(313, 30, 2, 2, {255, 255, 255})

    -- The stick knob.
    c:circle(32, 161, 28, c:radial(26, 155, 30, {230, 235, 245, 230}, {120, 130, 150, 230}))
    c:ring(32, 161, 28, 2, {40, 44, 60})

    -- The health bar: red, lighter at its top edge.
    c:rect(175, 165, 189, 8, c:linear(175, 165, 175, 173, {255, 120, 110}, {170, 20, 20}))

    -- The pause button.
    plate(c, 124, 144, 32, 32, 6)
    c:rect(133, 151, 5, 18, {235, 235, 240})
    c:rect(142, 151, 5, 18, {235, 235, 240})

    -- The flash: white, clear in an ellipse around the middle, denser towards the edges.
    for y = 0, 159 do
      for x = 0, 239 do
        local dx = (x + 0.5 - 120) / 120
        local dy = (y + 0.5 - 80) / 80
        local d = math.sqrt(dx * dx + dy * dy)
        local a = 0
        if d > 0.55 then a = math.min(1, (d - 0.55) / 0.75) end
        c:set(x, 193 + y, {255, 255, 255, math.floor(a * a * 220 + 0.5)})
      end
    end

    -- The weapon arrow: three quarters of a circle ending in a head.
    for i = 0, 11 do
      local a0 = math.rad(90 + 22.5 * i)
      local a1 = math.rad(90 + 22.5 * (i + 1))
      c:line(12 + 8 * math.cos(a0), 494 + 8 * math.sin(a0), 12 + 8 * math.cos(a1), 494 + 8 * math.sin(a1), 3,
             {255, 210, 60})
    end
    c:polygon({12, 479, 22, 486, 12, 491}, {255, 210, 60})

    -- The weapon strips, one row per atlas cell from the bottom.
    for cell = 0, 5 do
      local y = (15 - cell) * 32
      c:rect(372, y, 140, 32, c:linear(372, y, 372, y + 32, {60, 66, 84, 235}, {26, 30, 40, 235}))
      c:rect(372, y, 140, 1, {160, 170, 200, 200})
      c:rect(372, y + 31, 140, 1, {8, 8, 12, 220})
      weapons[cell + 1](c, 372, y)
    end

    -- The frame animation's pieces.
    c:circle(448, 48, 47, c:radial(448, 48, 47, {30, 50, 40, 190}, {14, 22, 18, 220}))
    c:ring(448, 48, 46, 2, {150, 170, 160, 230})
    c:ring(448, 48, 23, 1, {90, 120, 100, 140})
    c:line(448, 4, 448, 92, 1, {90, 120, 100, 110})
    c:line(404, 48, 492, 48, 1, {90, 120, 100, 110})
    plate(c, 0, 96, 272, 24, 8)

    c:circle(192, 32, 30, c:radial(188, 28, 32, {60, 50, 90, 220}, {20, 16, 34, 230}))
    c:ring(192, 32, 30, 2.5, {230, 200, 90})
  end,
}
