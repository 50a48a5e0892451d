-- The menus' drawn pictures: buttons in two sizes and two states, the check box, the slider's
-- bar and knob, the difficulty and profile marker, and the full-screen backdrops with their
-- panel. Every picture shares one palette (dark plum cards with a gold rim, as the HUD's
-- pop-up panel) and one light from the upper left, so the menus read as one set. Each function
-- returns an image table { width, height, draw } as a *.png.lua source returns it.
local M = {}

M.gold = { 214, 168, 70 }
M.goldLight = { 255, 226, 140 }
M.plumTop = { 72, 34, 64 }
M.plumBottom = { 30, 12, 32 }

-- One polygon (corners as arcs of eight steps), so a translucent paint covers each pixel once.
local function roundedRect(c, x, y, w, h, r, paint)
  local points = {}
  local corners = { { x + w - r, y + r, -90 }, { x + w - r, y + h - r, 0 }, { x + r, y + h - r, 90 }, { x + r, y + r, 180 } }
  for _, k in ipairs(corners) do
    for i = 0, 8 do
      local a = math.rad(k[3] + 90 * i / 8)
      points[#points + 1] = k[1] + r * math.cos(a)
      points[#points + 1] = k[2] + r * math.sin(a)
    end
  end
  c:polygon(points, paint)
end
M.roundedRect = roundedRect

-- A card: a soft shadow, the gold rim, the body as a vertical gradient and a highlight line.
function M.card(c, x, y, w, h, r, top, bottom, rim)
  roundedRect(c, x + 2, y + 3, w - 2, h - 3, r, { 0, 0, 0, 110 })
  roundedRect(c, x, y, w - 2, h - 3, r, rim or M.gold)
  roundedRect(c, x + 3, y + 3, w - 8, h - 9, math.max(r - 3, 1), c:linear(0, y + 3, 0, y + h - 6, top, bottom))
  c:line(x + r, y + 6, x + w - r - 2, y + 6, 1.2, { 255, 230, 200, 60 })
end

-- The game centres a menu picture by its texture, whose sides are powers of two, while the
-- element's touch area, caption or row is centred on the thing drawn. So a picture of w x h is
-- drawn in the middle of an image of the texture's size: returns that size and where the
-- drawing starts in it.
local function centred(w, h)
  local W, H = 1, 1
  while W < w do W = W * 2 end
  while H < h do H = H * 2 end
  return W, H, math.floor((W - w) / 2), math.floor((H - h) / 2)
end

-- A button picture: `pressed` sinks it by two pixels, darkens the body and warms the rim.
function M.button(w, h, pressed)
  local W, H, x, y = centred(w, h)
  return {
    width = W, height = H,
    draw = function(c)
      if pressed then
        M.card(c, x, y + 2, w, h - 2, 10, { 44, 18, 40 }, { 86, 40, 70 }, M.goldLight)
      else
        M.card(c, x, y, w, h, 10, M.plumTop, M.plumBottom, M.gold)
      end
    end,
  }
end

-- The check box: an empty gold square, or the same with a tick.
function M.checkbox(ticked)
  local S = 40
  local W, H, x, y = centred(S, S)
  return {
    width = W, height = H,
    draw = function(c)
      M.card(c, x, y, S, S, 6, M.plumTop, M.plumBottom, M.gold)
      if ticked then
        c:line(x + 10, y + 20, x + 17, y + 28, 4, M.goldLight)
        c:line(x + 17, y + 28, x + 30, y + 10, 4, M.goldLight)
      end
    end,
  }
end

-- The slider's bar: a groove with a gold rim and notches at every tenth.
function M.bar(w, h)
  return {
    width = w, height = h,
    draw = function(c)
      local y = h / 2 - 6
      roundedRect(c, 0, y, w, 12, 6, M.gold)
      roundedRect(c, 2, y + 2, w - 4, 8, 4, c:linear(0, y, 0, y + 12, { 16, 6, 18 }, { 60, 28, 56 }))
      for i = 1, 9 do
        local x = w * i / 10
        c:line(x, y - 4, x, y, 1.5, { 214, 168, 70, 160 })
      end
    end,
  }
end

-- The slider's knob: a gold lozenge with a dark gem.
function M.knob(w, h)
  local W, H, x, y = centred(w, h)
  return {
    width = W, height = H,
    draw = function(c)
      c:polygon({ x + w / 2, y + 1, x + w - 1, y + h / 2, x + w / 2, y + h - 1, x + 1, y + h / 2 }, { 0, 0, 0, 90 })
      c:polygon({ x + w / 2, y, x + w - 2, y + h / 2 - 1, x + w / 2, y + h - 3, x + 2, y + h / 2 - 1 },
        c:linear(0, y, 0, y + h, M.goldLight, { 150, 96, 18 }))
      c:polygon({ x + w / 2, y + h / 2 - 8, x + w / 2 + 5, y + h / 2 - 1, x + w / 2, y + h / 2 + 6, x + w / 2 - 5, y + h / 2 - 1 },
        { 120, 14, 36 })
    end,
  }
end

-- A small crimson gem: marks the chosen profile or difficulty.
function M.marker()
  local S = 32
  return {
    width = S, height = S,
    draw = function(c)
      c:circle(16, 17, 12, { 0, 0, 0, 100 })
      c:polygon({ 16, 3, 28, 16, 16, 29, 4, 16 }, c:linear(0, 3, 0, 29, { 240, 70, 90 }, { 120, 10, 30 }))
      c:polygon({ 16, 3, 28, 16, 16, 12 }, { 255, 150, 170, 110 })
    end,
  }
end

-- The frame an achievement's icon sits in; the icon covers it once it is unlocked.
function M.iconFrame()
  local S = 64
  return {
    width = S, height = S,
    draw = function(c)
      c:circle(32, 32, 30, { 20, 12, 22, 220 })
      c:ring(32, 32, 27, 2, { 120, 96, 70, 200 })
      c:polygon({ 28, 20, 36, 20, 36, 34, 28, 34 }, { 90, 72, 60, 200 })
      c:circle(32, 42, 4, { 90, 72, 60, 200 })
    end,
  }
end

-- The backdrops. Each is the 1024 x 768 screen; a panel, when given, is drawn into it, since
-- a menu draws its buttons before its pictures and a panel picture would cover them.
local W, H = 1024, 768

local function graveyard(c, sky, ground)
  c:fill(c:linear(0, 0, 0, H, sky[1], sky[2]))
  local hill = { 0, H }
  for x = 0, W, 32 do
    hill[#hill + 1] = x
    hill[#hill + 1] = 600 - 50 * math.sin((x + 120) / 260)
  end
  hill[#hill + 1] = W
  hill[#hill + 1] = H
  c:polygon(hill, ground)
  local stones = { { 40, 560, 34, 60, 5 }, { 150, 590, 26, 44, -4 }, { 900, 560, 38, 66, 7 }, { 970, 590, 24, 40, -3 } }
  for _, s in ipairs(stones) do
    local x, y, w, h, lean = s[1], s[2], s[3], s[4], s[5]
    c:polygon({ x, y, x + w, y + lean, x + w, y + h, x, y + h }, ground)
    c:circle(x + w / 2, y + lean / 2, w / 2, ground)
  end
end

-- The menu panel with its header line, or (`column`) the credits' tall column from the top of
-- the screen to its foot, without a header line: the credits draw their lines across the
-- whole screen height, so they scroll inside this column (x 252..772, around their 480-wide
-- lines) and the button stands beside it.
local function panel(c, x, y, w, h, column)
  if column then x, y, w, h = 252, -20, 520, H + 40 end
  roundedRect(c, x + 4, y + 6, w, h, 18, { 0, 0, 0, 120 })
  roundedRect(c, x, y, w, h, 18, { 196, 150, 60, 235 })
  roundedRect(c, x + 4, y + 4, w - 8, h - 8, 15, c:linear(0, y, 0, y + h, { 40, 20, 44, 235 }, { 16, 8, 22, 235 }))
  if not column then c:line(x + 24, y + 76, x + w - 24, y + 76, 2, { 214, 168, 70, 150 }) end
end

-- The title menus' dusk graveyard with the panel in the middle (`column`: the credits' column).
function M.titleBackdrop(column)
  return {
    width = W, height = H,
    draw = function(c)
      graveyard(c, { { 16, 30, 64 }, { 70, 96, 128 } }, { 20, 28, 40 })
      c:circle(860, 120, 50, c:radial(850, 110, 60, { 240, 236, 220 }, { 190, 190, 200 }))
      panel(c, 112, 40, 800, 690, column)
    end,
  }
end

-- The winter campaign's menus: the same yard under snow.
function M.winterBackdrop()
  return {
    width = W, height = H,
    draw = function(c)
      graveyard(c, { { 60, 84, 120 }, { 170, 196, 220 } }, { 210, 224, 236 })
      for i = 1, 90 do
        c:circle((i * 379) % W + 0.5, (i * 223) % 560 + 0.5, 1 + (i % 3) * 0.6, { 255, 255, 255, 150 })
      end
      panel(c, 112, 40, 800, 690)
    end,
  }
end

-- The in-game menus: a dark veil over the paused level, and the panel (`column`: the credits').
function M.ingameBackdrop(column)
  return {
    width = W, height = H,
    draw = function(c)
      c:fill({ 6, 4, 12, 150 })
      panel(c, 112, 40, 800, 690, column)
    end,
  }
end

-- A splash picture: one emblem in the band below the title, so the backdrop's crest and sky
-- stay in view while the pictures fade in and out. Silver, not gold, so the crest stays the
-- only gold on the splash. The splash centres each picture on the screen, so the picture is
-- no larger than it must be for the band to sit where it does: the band's width, and from as
-- far above the screen's centre as the band's foot lies below it (the screen's rows 74 to
-- 694, the band in its last 68).
local splashLeft, splashTop = W / 2 - 180, 74
function M.splash(n)
  return {
    width = W - 2 * splashLeft, height = 694 - splashTop,
    draw = function(c)
      local cx, cy = W / 2 - splashLeft, 660 - splashTop
      roundedRect(c, cx - 180, cy - 34, 360, 68, 20, { 20, 6, 30, 170 })
      roundedRect(c, cx - 176, cy - 30, 352, 60, 17, { 200, 196, 226, 210 })
      roundedRect(c, cx - 172, cy - 26, 344, 52, 14, c:linear(0, cy - 26, 0, cy + 26, { 70, 40, 90 }, { 30, 14, 44 }))
      for i = 1, n do
        local x = cx + (i - (n + 1) / 2) * 56
        c:polygon({ x, cy - 18, x + 16, cy, x, cy + 18, x - 16, cy }, c:linear(0, cy - 18, 0, cy + 18,
          { 240, 240, 252 }, { 150, 150, 186 }))
      end
    end,
  }
end

-- The campaign maps: a parchment with a road of level spots, 512 x 384, and the level sign
-- (a pennant) in the image's lower strip at (0, 400), 40 x 48. `spots` are the signs' places.
M.mapSign = { x = 0, y = 400, width = 40, height = 48 }

-- The distance from (px, py) to the segment from (ax, ay) to (bx, by).
local function segmentDistance(px, py, ax, ay, bx, by)
  local dx, dy = bx - ax, by - ay
  local t = math.max(0, math.min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
  return math.sqrt((px - ax - t * dx) ^ 2 + (py - ay - t * dy) ^ 2)
end

-- Whether a map mark 28 x 24 with its top-left corner at (x, y) keeps 30 pixels from the road
-- between the spots' dots and 4 from every sign's rectangle.
local function markClear(x, y, spots)
  local S = M.mapSign
  for i = 1, #spots - 1 do
    local a, b = spots[i], spots[i + 1]
    if segmentDistance(x + 14, y + 14, a[1] + 20, a[2] + 44, b[1] + 20, b[2] + 44) < 30 then return false end
  end
  for _, s in ipairs(spots) do
    if x + 28 >= s[1] - 4 and x <= s[1] + S.width + 4 and y + 24 >= s[2] - 4 and y <= s[2] + S.height + 4 then
      return false
    end
  end
  return true
end

function M.map(winter, spots)
  local paper = winter and { { 214, 226, 236 }, { 150, 170, 196 } } or { { 226, 204, 150 }, { 170, 132, 80 } }
  local ink = winter and { 40, 60, 96 } or { 80, 44, 20 }
  return {
    width = 512, height = 512,
    draw = function(c)
      roundedRect(c, 0, 0, 512, 384, 12, { 60, 36, 20 })
      roundedRect(c, 4, 4, 504, 376, 10, c:radial(200, 150, 420, paper[1], paper[2]))
      c:noise(4, 4, 504, 376, 40, winter and 7 or 5, 3, { 0, 0, 0, 0 }, { 0, 0, 0, 40 })
      for i = 1, #spots - 1 do
        local a, b = spots[i], spots[i + 1]
        c:line(a[1] + 20, a[2] + 44, b[1] + 20, b[2] + 44, 3, { ink[1], ink[2], ink[3], 150 })
      end
      for _, s in ipairs(spots) do c:circle(s[1] + 20, s[2] + 44, 7, { ink[1], ink[2], ink[3], 200 }) end
      -- Hills or pines as map marks, each moved up or down its column until it keeps clear of
      -- the road and of the signs that the map element draws over the spots.
      for i = 0, 7 do
        local x, y = 40 + i * 60, 40 + (i * 97) % 280
        for _, d in ipairs({ 0, 30, -30, 60, -60, 90, -90, 120, -120 }) do
          if y + d >= 16 and y + d <= 340 and markClear(x, y + d, spots) then y = y + d; break end
        end
        c:polygon({ x, y + 24, x + 14, y, x + 28, y + 24 }, { ink[1], ink[2], ink[3], 90 })
      end
      -- The sign: a pole and a crimson (winter: blue) pennant.
      local S = M.mapSign
      c:rect(S.x + 17, S.y + 4, 4, 42, { 60, 36, 20 })
      c:polygon({ S.x + 21, S.y + 4, S.x + 40, S.y + 13, S.x + 21, S.y + 22 },
        winter and { 60, 120, 220 } or { 200, 30, 50 })
    end,
  }
end

-- The dialog cast: three portraits 170 x 280 (the hero, the spirit of the book, the ice golem)
-- side by side from (0, 0), the text panel 512 x 144 at (0, 288) and a gold ornament 64 x 64
-- at (0, 440). The winter campaign's cast puts its heroine in the hero's place.
M.cast = {
  hero = { x = 0, y = 0, width = 170, height = 280 },
  spirit = { x = 170, y = 0, width = 170, height = 280 },
  golem = { x = 340, y = 0, width = 170, height = 280 },
  panel = { x = 0, y = 288, width = 512, height = 144 },
  ornament = { x = 0, y = 440, width = 64, height = 64 },
}

local function shade(colour, f)
  return { math.floor(colour[1] * f), math.floor(colour[2] * f), math.floor(colour[3] * f) }
end

-- A hooded figure; `look` may add hair falling to the shoulders and a trimmed collar.
local function figure(c, x, cloak, face, eyes, look)
  local outline = { 18, 10, 20 }
  c:polygon({ x + 85, 20, x + 150, 140, x + 160, 280, x + 10, 280, x + 20, 140 }, outline)
  c:polygon({ x + 85, 26, x + 144, 142, x + 154, 280, x + 16, 280, x + 26, 142 },
    c:linear(x, 0, x + 170, 280, cloak[1], cloak[2]))
  if look and look.trim then
    c:polygon({ x + 40, 150, x + 85, 176, x + 130, 150, x + 134, 162, x + 85, 190, x + 36, 162 }, look.trim)
  end
  if look and look.hair then
    c:polygon({ x + 44, 96, x + 52, 70, x + 85, 60, x + 118, 70, x + 126, 96, x + 132, 160, x + 112, 152,
                x + 58, 152, x + 38, 160 }, outline)
    c:polygon({ x + 48, 98, x + 55, 74, x + 85, 64, x + 115, 74, x + 122, 98, x + 127, 154, x + 112, 147,
                x + 58, 147, x + 43, 154 }, c:linear(x, 60, x, 160, look.hair, shade(look.hair, 0.7)))
  end
  c:circle(x + 85, 110, 40, outline)
  c:circle(x + 85, 110, 36, c:radial(x + 72, 96, 50, face[1], face[2]))
  if look and look.hair then
    c:polygon({ x + 50, 100, x + 58, 76, x + 85, 68, x + 112, 76, x + 120, 100, x + 104, 88, x + 85, 92,
                x + 66, 86 }, look.hair)
  end
  c:circle(x + 71, 106, 5, eyes)
  c:circle(x + 99, 106, 5, eyes)
end

-- `heroine` (a palette of the player rig: coat, trim, skin, hair) draws the winter heroine in
-- the hero's place; without it the adventure's red-robed hero stands there.
function M.dialogCast(heroine)
  return {
    width = 512, height = 512,
    draw = function(c)
      if heroine then
        figure(c, 0, { heroine.coat, shade(heroine.coat, 0.35) }, { heroine.skin, shade(heroine.skin, 0.8) },
          { 30, 40, 70 }, { hair = heroine.hair, trim = heroine.trim })
      else
        figure(c, 0, { { 150, 40, 40 }, { 60, 14, 20 } }, { { 250, 214, 180 }, { 200, 150, 120 } }, { 30, 20, 20 })
      end
      figure(c, 170, { { 190, 200, 255, 200 }, { 90, 70, 170, 120 } }, { { 230, 240, 255 }, { 150, 170, 230 } },
        { 60, 40, 140 })
      -- The golem: a block of ice with glowing eyes.
      c:polygon({ 360, 60, 490, 40, 505, 280, 345, 280 }, { 18, 10, 20 })
      c:polygon({ 366, 66, 486, 48, 498, 280, 352, 280 }, c:linear(340, 40, 510, 280, { 200, 236, 255 }, { 70, 120, 180 }))
      c:line(380, 120, 470, 200, 2, { 255, 255, 255, 120 })
      c:circle(400, 120, 7, { 120, 220, 255 })
      c:circle(450, 114, 7, { 120, 220, 255 })
      M.card(c, 0, 288, 512, 144, 16, { 50, 24, 50, 240 }, { 20, 8, 24, 240 }, M.gold)
      c:circle(32, 472, 26, c:radial(26, 464, 30, M.goldLight, { 150, 96, 18 }))
      c:polygon({ 32, 452, 46, 472, 32, 492, 18, 472 }, { 120, 14, 36 })
    end,
  }
end

-- The map animation of a campaign: composition 0 holds one sign layer per level, the last
-- level's first, then the map itself as the last layer (drawn first, behind the signs), so
-- layer L is the sign of level n - 2 - L, as the map element counts them. Each key's anchor
-- is the top-left corner of its picture in the image's pixels, so a sign's key is where the
-- sign's top-left corner lies on the map.
M.adventureSpots = { { 60, 250 }, { 170, 160 }, { 300, 210 }, { 420, 90 } }
-- The winter road climbs from the frozen pass (101) to the golem's hall (112), one spot a level.
M.winterSpots = { { 40, 300 }, { 110, 250 }, { 60, 180 }, { 130, 120 }, { 210, 170 }, { 280, 240 },
                  { 350, 290 }, { 420, 230 }, { 370, 160 }, { 300, 100 }, { 380, 40 }, { 450, 60 } }

function M.mapAnimation(image, spots)
  local S = M.mapSign
  local layers = {}
  for m = #spots - 1, 0, -1 do
    local spot = spots[m + 1]
    layers[#layers + 1] = { name = "sign" .. m, source = 1, sourceX = S.x, sourceY = S.y, width = S.width,
                            height = S.height,
                            keys = { { frame = 0, x = spot[1], y = spot[2], anchorX = S.x, anchorY = S.y } } }
  end
  layers[#layers + 1] = { name = "map", source = 1, sourceX = 0, sourceY = 0, width = 512, height = 384,
                          keys = { { frame = 0, x = 0, y = 0 } } }
  return { sources = { image }, compositions = { { loop = true, fps = 10, width = 512, height = 384, layers = layers } } }
end

-- The dialog animation over the whole 1024 x 768 screen. Compositions 3 (the text panel) and 4
-- (the ornament's glow) loop behind the talk. A speaker pose c loops while the speaker talks,
-- c + 1 is its entrance and c + 2 its exit, both played once: the hero (speaker A; the winter
-- heroine in the winter cast's image) at 13 and 16, the other speaker (B) at 0 and 19 as the
-- spirit, 7 and 22 as the ice golem. Every key is anchored at the top-left corner of its region
-- of the cast image, in that image's pixels, so a key's position is where the picture's
-- top-left corner lies on the screen.
local function still(region, x, y)
  return { name = "still", source = 1, sourceX = region.x, sourceY = region.y, width = region.width,
           height = region.height,
           keys = { { frame = 0, x = x, y = y, anchorX = region.x, anchorY = region.y } } }
end

local function speaker(region, x, y, fromX)
  local talk = {}
  for f = 0, 19 do
    talk[#talk + 1] = { frame = f, x = x, y = y + 3 * math.sin(f * math.pi / 10), anchorX = region.x,
                        anchorY = region.y }
  end
  local function move(x0, o0, x1, o1)
    local keys = {}
    for f = 0, 7 do
      local t = f / 7
      keys[#keys + 1] = { frame = f, x = x0 + (x1 - x0) * t, y = y, opacity = o0 + (o1 - o0) * t,
                          anchorX = region.x, anchorY = region.y }
    end
    return keys
  end
  local function layer(keys)
    return { { name = "speaker", source = 1, sourceX = region.x, sourceY = region.y, width = region.width,
               height = region.height, keys = keys } }
  end
  return {
    { loop = true, fps = 10, width = 1024, height = 768, layers = layer(talk) },
    { loop = false, fps = 20, width = 1024, height = 768, layers = layer(move(fromX, 1, x, 100)) },
    { loop = false, fps = 20, width = 1024, height = 768, layers = layer(move(x, 100, fromX, 1)) },
  }
end

function M.dialogAnimation(image)
  local C = M.cast
  local empty = { loop = true, fps = 10, width = 1024, height = 768,
                  layers = { { name = "none", keys = { { frame = 0 } } } } }
  local comps = {}
  local function put(at, list) for i, c in ipairs(list) do comps[at + i] = c end end
  put(0, speaker(C.spirit, 730, 140, 1030))          -- 0, 1, 2
  comps[4] = { loop = true, fps = 10, width = 1024, height = 768, layers = { still(C.panel, 256, 420) } }
  local glow = {}
  for f = 0, 19 do
    glow[#glow + 1] = { frame = f, x = 480, y = 392, opacity = 70 + 30 * math.sin(f * math.pi / 10),
                        anchorX = C.ornament.x, anchorY = C.ornament.y }
  end
  comps[5] = { loop = true, fps = 10, width = 1024, height = 768,
               layers = { { name = "glow", source = 1, sourceX = C.ornament.x, sourceY = C.ornament.y,
                            width = C.ornament.width, height = C.ornament.height, keys = glow } } }
  put(7, speaker(C.golem, 720, 140, 1030))           -- 7, 8, 9
  put(13, speaker(C.hero, 120, 140, -180))           -- 13, 14, 15
  put(16, speaker(C.hero, 150, 150, -180))           -- 16, 17, 18
  put(19, speaker(C.spirit, 700, 150, 1030))         -- 19, 20, 21
  put(22, speaker(C.golem, 690, 150, 1030))          -- 22, 23, 24
  for i = 1, 25 do comps[i] = comps[i] or empty end
  return { sources = { image }, compositions = comps }
end

return M
