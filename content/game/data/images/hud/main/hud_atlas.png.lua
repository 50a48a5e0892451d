-- The HUD atlas, 512 x 512: every HUD picture except the special items, at the places of
-- the HUD atlas kit. The weapon strips hold one row of 32 per atlas cell, from the bottom:
-- crossbow, coil gun, grenade launcher, machine gun, flame thrower, ice gun.
local atlas = kit("hud_atlas")
local W, P = atlas.widgets, atlas.pieces

-- A rounded plate, filled once so its corners are no darker than its middle. Opaque: the
-- world behind the HUD must not show through under the readings.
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
  c:polygon(points, {20, 24, 34})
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
  width = atlas.size,
  height = atlas.size,
  draw = function(c)
    -- The radar dot: plain white so the radar's tint is its colour.
    local r = W.radarDot
    c:rect(r[1], r[2], r[3], r[4], {255, 255, 255})

    -- The stick knob.
    r = W.stickKnob
    local cx, cy = r[1] + r[3] / 2, r[2] + r[4] / 2
    c:circle(cx, cy, 28, c:radial(cx - 6, cy - 6, 30, {230, 235, 245, 230}, {120, 130, 150, 230}))
    c:ring(cx, cy, 28, 2, {40, 44, 60})

    -- The health bar: red, lighter at its top edge.
    r = W.meterBar
    c:rect(r[1], r[2], r[3], r[4], c:linear(r[1], r[2], r[1], r[2] + r[4], {255, 120, 110}, {170, 20, 20}))

    -- The pause button.
    r = W.pauseButton
    plate(c, r[1], r[2], r[3], r[4], 6)
    c:rect(r[1] + 9, r[2] + 7, 5, 18, {235, 235, 240})
    c:rect(r[1] + 18, r[2] + 7, 5, 18, {235, 235, 240})

    -- The flash: white, clear in an ellipse around the middle, denser towards the edges.
    r = W.flash
    local hw, hh = r[3] / 2, r[4] / 2
    for y = 0, r[4] - 1 do
      for x = 0, r[3] - 1 do
        local dx = (x + 0.5 - hw) / hw
        local dy = (y + 0.5 - hh) / hh
        local d = math.sqrt(dx * dx + dy * dy)
        local a = 0
        if d > 0.55 then a = math.min(1, (d - 0.55) / 0.75) end
        c:set(r[1] + x, r[2] + y, {255, 255, 255, math.floor(a * a * 220 + 0.5)})
      end
    end

    -- The weapon arrow: three quarters of a circle ending in a head.
    r = W.weaponArrow
    cx, cy = r[1] + 12, r[2] + 18
    for i = 0, 11 do
      local a0 = math.rad(90 + 22.5 * i)
      local a1 = math.rad(90 + 22.5 * (i + 1))
      c:line(cx + 8 * math.cos(a0), cy + 8 * math.sin(a0), cx + 8 * math.cos(a1), cy + 8 * math.sin(a1), 3,
             {255, 210, 60})
    end
    c:polygon({cx, cy - 15, cx + 10, cy - 8, cx, cy - 3}, {255, 210, 60})

    -- The weapon strips, one row per atlas cell from the bottom, opaque like the plates.
    r = W.weaponStrips
    for cell = 0, 5 do
      local y = r[2] + r[4] - 32 * (cell + 1)
      c:rect(r[1], y, r[3], 32, c:linear(r[1], y, r[1], y + 32, {60, 66, 84}, {26, 30, 40}))
      c:rect(r[1], y, r[3], 1, {160, 170, 200, 200})
      c:rect(r[1], y + 31, r[3], 1, {8, 8, 12, 220})
      weapons[cell + 1](c, r[1], y)
    end

    -- The frame animation's pieces.
    r = P.radarDisc
    cx, cy = r[1] + r[3] / 2, r[2] + r[4] / 2
    c:circle(cx, cy, 47, c:radial(cx, cy, 47, {30, 50, 40, 190}, {14, 22, 18, 220}))
    c:ring(cx, cy, 46, 2, {150, 170, 160, 230})
    c:ring(cx, cy, 23, 1, {90, 120, 100, 140})
    c:line(cx, cy - 44, cx, cy + 44, 1, {90, 120, 100, 110})
    c:line(cx - 44, cy, cx + 44, cy, 1, {90, 120, 100, 110})
    r = P.meterFrame
    plate(c, r[1], r[2], r[3], r[4], 8)

    -- The special button's ring.
    r = P.specialPlate
    cx, cy = r[1] + r[3] / 2, r[2] + r[4] / 2
    c:circle(cx, cy, 30, c:radial(cx - 4, cy - 4, 32, {60, 50, 90, 220}, {20, 16, 34, 230}))
    c:ring(cx, cy, 30, 2.5, {230, 200, 90})
  end,
}
