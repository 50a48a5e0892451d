-- The level's objects: the breakable props with one composition per damage stage, the spawn
-- points (one composition per set-up of their script; the werewolf den also its collapse),
-- the exit door (0 shut, 1 open), the dialog book and the winter's dialog stone (compositions
-- k and k + 8, its closing), the items lying in the level (composition = pickup id), the
-- pickup sparkle, and the help pictures of the items. Each object's sheet is one row of
-- cells, one per picture, drawn here from the same table as its animation, so a stage and its
-- picture cannot drift apart.
-- Compositions are 200 x 250, centred on the ground point (100, 125), as the characters': the
-- game centres an object's box on its position and adds no offset of its own, so an object
-- stands where it is, on the same line as the hero and the enemies beside it.
local M = {}

M.cx, M.cy = 100, 125
M.width, M.height = 200, 250
M.imageFolder = "game/data/images/objects/"

local function shade(c, f, a)
  return { math.min(255, math.floor(c[1] * f)), math.min(255, math.floor(c[2] * f)),
           math.min(255, math.floor(c[3] * f)), a or 255 }
end
local outline = { 25, 20, 30, 255 }

-- Cracks over the face (x0, y0, w, h) of what a cell shows: `n` dark zigzags from seeded
-- points, each 8 x 20 pixels and wholly on the face, so a stage that has lost its top keeps
-- its cracks on what is left of it.
local function cracks(c, x0, y0, w, h, n, seed)
  for i = 1, n do
    local x = x0 + 2 + (w - 8) * ((seed * 37 + i * 53) % 100) / 100
    local y = y0 + (h - 20) * ((seed * 17 + i * 29) % 100) / 100
    c:line(x, y, x + 6, y + 10, 2, outline)
    c:line(x + 6, y + 10, x - 2, y + 20, 2, outline)
  end
end

-- The pictures of each object: cell size, the number of cells, and a draw(c, x0, cell).
local objects = {}

objects.gravestone = { w = 48, h = 72, cells = 3, draw = function(c, x0, s)
  local stone = { 150, 150, 160 }
  local top = 8 + s * 10
  c:rect(x0 + 6, 66, 36, 6, { 70, 60, 50, 255 })
  c:rect(x0 + 10, top + 10, 28, 58 - top, c:linear(x0 + 10, 0, x0 + 38, 0, shade(stone, 1.1), shade(stone, 0.7)))
  if s < 2 then c:circle(x0 + 24, top + 12, 14, shade(stone, 1.0)) end
  c:rect(x0 + 21, top + 14, 6, 18, shade(stone, 0.5))
  c:rect(x0 + 15, top + 19, 18, 5, shade(stone, 0.5))
  cracks(c, x0 + 10, top + (s < 2 and 4 or 10), 28, 60 - top - (s < 2 and 4 or 10), s * 2, 3)
end }

objects.banner = { w = 48, h = 96, cells = 3, draw = function(c, x0, s)
  c:rect(x0 + 4, 4, 40, 4, { 90, 60, 30, 255 })
  c:rect(x0 + 22, 4, 4, 92, { 90, 60, 30, 255 })
  local cloth = { 170, 30, 40 }
  local len = 64 - s * 18
  c:polygon({ x0 + 8, 10, x0 + 40, 10, x0 + 40, 10 + len, x0 + 24, 2 + len, x0 + 8, 10 + len },
            c:linear(0, 10, 0, 10 + len, shade(cloth, 1.1), shade(cloth, 0.6)))
  c:circle(x0 + 24, 30, 7, { 230, 190, 60, 255 })
  if s > 0 then c:line(x0 + 12, 20, x0 + 30, 10 + len, 3, outline) end
end }

objects.bookcase = { w = 64, h = 96, cells = 3, draw = function(c, x0, s)
  local wood = { 120, 75, 40 }
  c:rect(x0 + 4, 4, 56, 90, shade(wood, 0.8))
  c:rect(x0 + 8, 8, 48, 82, shade(wood, 0.45))
  local colours = { { 180, 40, 40 }, { 40, 90, 170 }, { 60, 140, 60 }, { 200, 170, 60 } }
  for shelf = 0, 2 do
    c:rect(x0 + 8, 32 + shelf * 28, 48, 4, shade(wood, 0.9))
    for b = 0, 6 do
      if (b + shelf + s * 3) % (s + 2) ~= 0 or s == 0 then
        c:rect(x0 + 10 + b * 6, 12 + shelf * 28, 5, 20, colours[(b + shelf) % 4 + 1])
      end
    end
  end
  cracks(c, x0 + 8, 8, 48, 82, s * 2, 5)
end }

objects.icestatue = { w = 56, h = 96, cells = 3, draw = function(c, x0, s)
  local ice = { 170, 220, 250 }
  c:rect(x0 + 10, 84, 36, 10, shade(ice, 0.6))
  local h = 70 - s * 18
  c:polygon({ x0 + 16, 84, x0 + 40, 84, x0 + 36, 84 - h, x0 + 28, 78 - h, x0 + 20, 84 - h },
            c:linear(x0 + 16, 0, x0 + 40, 0, { 240, 250, 255, 230 }, shade(ice, 0.8, 200)))
  if s < 2 then c:circle(x0 + 28, 84 - h, 9, { 225, 245, 255, 230 }) end
  cracks(c, x0 + 18, 84 - h, 20, h, s * 2, 7)
end }

-- Kind 16: a block of ice that only fire breaks.
objects.ice_block = { w = 64, h = 64, cells = 3, draw = function(c, x0, s)
  local ice = { 150, 200, 240 }
  local inset = s * 6
  c:rect(x0 + 6 + inset, 10 + inset * 2, 52 - 2 * inset, 50 - inset * 2,
         c:linear(0, 10, 0, 60, { 230, 245, 255, 230 }, shade(ice, 0.7, 220)))
  c:rect(x0 + 12 + inset, 16 + inset * 2, 10, 6, { 255, 255, 255, 200 })
  cracks(c, x0 + 6 + inset, 10 + inset * 2, 52 - 2 * inset, 50 - inset * 2, s * 2, 9)
end }

objects.exit_door = { w = 64, h = 96, cells = 2, draw = function(c, x0, s)
  local stone = { 110, 105, 100 }
  c:rect(x0 + 2, 2, 60, 94, shade(stone, 0.9))
  c:rect(x0 + 10, 12, 44, 84, { 20, 15, 20, 255 })
  if s == 0 then
    c:rect(x0 + 10, 12, 44, 84, c:linear(x0 + 10, 0, x0 + 54, 0, { 130, 85, 45, 255 }, { 80, 50, 25, 255 }))
    c:circle(x0 + 46, 56, 3, { 220, 190, 80, 255 })
  else
    c:rect(x0 + 10, 12, 8, 84, { 100, 65, 35, 255 })
    c:rect(x0 + 18, 12, 36, 84, c:radial(x0 + 36, 60, 40, { 255, 220, 140, 220 }, { 40, 30, 20, 255 }))
  end
end }

-- The dialog book: open (0) and closed (1).
objects.book = { w = 64, h = 48, cells = 2, draw = function(c, x0, s)
  c:rect(x0 + 14, 36, 36, 8, { 70, 60, 55, 255 })
  if s == 0 then
    c:polygon({ x0 + 6, 16, x0 + 32, 22, x0 + 58, 16, x0 + 58, 36, x0 + 32, 42, x0 + 6, 36 }, { 240, 230, 200, 255 })
    c:line(x0 + 32, 22, x0 + 32, 42, 2, outline)
    for i = 0, 2 do
      c:line(x0 + 12, 22 + i * 5, x0 + 26, 25 + i * 5, 1, { 90, 80, 70, 255 })
      c:line(x0 + 38, 25 + i * 5, x0 + 52, 22 + i * 5, 1, { 90, 80, 70, 255 })
    end
  else
    c:rect(x0 + 14, 24, 36, 14, c:linear(0, 24, 0, 38, { 130, 40, 40, 255 }, { 80, 20, 25, 255 }))
  end
end }

-- The winter's dialog stone: a frosted standing stone whose rune glows (0) and goes dark (1).
objects.ice_shrine = { w = 56, h = 88, cells = 2, draw = function(c, x0, s)
  c:rect(x0 + 8, 78, 40, 8, { 90, 100, 120, 255 })
  c:polygon({ x0 + 14, 80, x0 + 18, 14, x0 + 28, 6, x0 + 38, 14, x0 + 42, 80 },
            c:linear(x0 + 14, 0, x0 + 42, 0, { 170, 180, 200, 255 }, { 90, 100, 125, 255 }))
  c:polygon({ x0 + 18, 22, x0 + 28, 10, x0 + 38, 22, x0 + 28, 18 }, { 240, 248, 255, 230 })
  local rune = s == 0 and { 120, 220, 255, 255 } or { 50, 60, 80, 255 }
  c:line(x0 + 28, 30, x0 + 28, 60, 3, rune)
  c:line(x0 + 20, 38, x0 + 36, 50, 3, rune)
  c:line(x0 + 36, 38, x0 + 20, 50, 3, rune)
  if s == 0 then c:circle(x0 + 28, 44, 14, c:radial(x0 + 28, 44, 14, { 150, 230, 255, 90 }, { 150, 230, 255, 0 })) end
end }

-- The winter's spawning cairn that the creatures of the ice crawl out of: whole (0) and split (1).
objects.ice_cairn = { w = 80, h = 64, cells = 2, draw = function(c, x0, s)
  local ice = { 160, 200, 235 }
  c:polygon({ x0 + 4, 62, x0 + 16, 30, x0 + 40, 8, x0 + 64, 30, x0 + 76, 62 },
            c:linear(0, 8, 0, 62, { 235, 245, 255, 255 }, shade(ice, 0.6)))
  c:polygon({ x0 + 22, 40, x0 + 40, 22, x0 + 58, 40, x0 + 40, 34 }, { 255, 255, 255, 200 })
  if s == 1 then
    c:polygon({ x0 + 28, 62, x0 + 40, 30, x0 + 52, 62 }, { 20, 30, 50, 255 })
    cracks(c, x0 + 20, 26, 40, 34, 3, 17)
  end
end }

-- The crypt yard's grave that zombies climb out of: whole (0) and cracked open (1).
objects.grave_spawn = { w = 80, h = 64, cells = 2, draw = function(c, x0, s)
  c:rect(x0 + 4, 28, 72, 34, c:linear(0, 28, 0, 62, { 95, 75, 55, 255 }, { 55, 40, 30, 255 }))
  -- The headstone's round top stays inside the cell.
  c:rect(x0 + 28, 14, 24, 20, { 140, 140, 150, 255 })
  c:circle(x0 + 40, 14, 12, { 140, 140, 150, 255 })
  if s == 1 then
    c:polygon({ x0 + 20, 36, x0 + 60, 38, x0 + 52, 56, x0 + 26, 54 }, { 20, 15, 15, 255 })
    cracks(c, x0 + 22, 30, 36, 28, 3, 11)
  end
end }

-- The werewolf den: standing (0, 1), torn (2), collapsing (3, played once) and rubble (4).
objects.werewolf_den = { w = 80, h = 72, cells = 5, draw = function(c, x0, s)
  local wood = { 100, 70, 45 }
  if s <= 2 then
    c:polygon({ x0 + 6, 68, x0 + 40, 8 + s * 6, x0 + 74, 68 }, c:linear(0, 8, 0, 68, shade(wood, 1.1), shade(wood, 0.6)))
    c:polygon({ x0 + 28, 68, x0 + 40, 40, x0 + 52, 68 }, { 15, 10, 10, 255 })
    c:circle(x0 + 36, 56, 2, { 255, 200, 40, 255 })
    c:circle(x0 + 44, 56, 2, { 255, 200, 40, 255 })
    if s == 2 then cracks(c, x0 + 26, 40, 28, 26, 3, 13) end
  elseif s == 3 then
    c:polygon({ x0 + 6, 68, x0 + 30, 36, x0 + 56, 44, x0 + 74, 68 }, shade(wood, 0.8))
  end
  c:rect(x0 + 4, 62, 72, 8, shade(wood, 0.5))
end }

M.objects = objects

-- The sheet of `name`: its cells side by side.
function M.image(name)
  local o = assert(objects[name], "no level object " .. tostring(name))
  return {
    width = o.w * o.cells, height = o.h,
    draw = function(c)
      for i = 0, o.cells - 1 do o.draw(c, i * o.w, i) end
    end,
  }
end

-- The layer showing cell `cell` of `name` with `keys`.
local function cellLayer(name, layerName, cell, keys)
  local o = objects[name]
  return { name = layerName, source = M.imageFolder .. name, sourceX = cell * o.w, sourceY = 0, width = o.w,
           height = o.h, keys = keys }
end

-- A composition showing cell `cell` of `name` standing on the ground point; `frames` frames
-- with a slight breath (`sway` in scale units), or a fall (`fall`: sinking and fading), or a
-- change from cell `from` (`from`: that picture fades out in front of this one as this one
-- fades in; with `fold` the first narrows about its middle as the second widens from it, as
-- a book that shuts). The anchor is the middle of the cell's bottom edge, in the sheet's
-- pixels. Layer 0 is keyed at every frame: its last key sets the frame count.
local function still(name, cell, opts)
  opts = opts or {}
  local o = objects[name]
  local frames = opts.frames or 8
  local keys, fromKeys = {}, {}
  for f = 0, frames - 1 do
    local t = f / math.max(frames - 1, 1)
    local k = { frame = f, x = M.cx, y = M.cy, anchorX = cell * o.w + o.w / 2, anchorY = o.h,
                scale = 100 + (opts.sway or 0) * math.sin(2 * math.pi * f / frames) }
    if opts.fall then
      k.y = M.cy + 20 * t
      k.scaleY = 100 - 60 * t
      k.opacity = 100 - 40 * t
    end
    if opts.from then
      local fade = math.min(1, t / 0.7)
      local from = { frame = f, x = M.cx, y = M.cy, anchorX = opts.from * o.w + o.w / 2, anchorY = o.h,
                     opacity = 100 * (1 - fade) }
      k.opacity = 100 * math.min(1, t / 0.5)
      if opts.fold then
        from.scaleX, from.scaleY = 100 - 70 * t, 100
        k.scaleX, k.scaleY = 40 + 60 * t, 100
      end
      fromKeys[#fromKeys + 1] = from
    end
    keys[#keys + 1] = k
  end
  local layers = { cellLayer(name, name, cell, keys) }
  if opts.from then table.insert(layers, 1, cellLayer(name, name .. "_from", opts.from, fromKeys)) end
  return { loop = not opts.once, fps = opts.fps or 8, width = M.width, height = M.height, layers = layers }
end

-- The animation of `name`, one composition per entry of `plan` (the cell, with options).
function M.animation(name, plan)
  local comps = {}
  for i, p in ipairs(plan) do comps[i] = still(name, p.cell, p) end
  return { sources = { M.imageFolder .. name }, compositions = comps }
end

-- A prop of `stages` damage stages: composition s shows stage s, looping.
function M.stagedProp(name)
  local plan = {}
  for s = 0, objects[name].cells - 1 do plan[#plan + 1] = { cell = s } end
  return M.animation(name, plan)
end

-- ---- items

M.itemSize = 32
M.itemSheet = "game/data/images/items/items"

-- The look of each pickup id: colour and a sign drawn in a 32 x 32 cell at (x, y). Ids 5 and
-- 10 to 13 give nothing (no drop table rolls them and no level lays them): each is a plain
-- pebble of its own stone, so one that turns up promises nothing.
local items = {
  [0] = { { 150, 110, 70 }, "bolts" }, [1] = { { 240, 200, 60 }, "coin" }, [2] = { { 170, 90, 220 }, "orb" },
  [3] = { { 70, 150, 240 }, "orb" }, [4] = { { 120, 220, 60 }, "orb" }, [5] = { { 135, 128, 118 }, "pebble" },
  [6] = { { 220, 50, 60 }, "flask" }, [7] = { { 110, 120, 90 }, "gun" }, [8] = { { 120, 110, 100 }, "gun" },
  [9] = { { 80, 160, 200 }, "gun" }, [10] = { { 150, 120, 95 }, "pebble" }, [11] = { { 110, 118, 130 }, "pebble" },
  [12] = { { 125, 135, 110 }, "pebble" }, [13] = { { 155, 145, 135 }, "pebble" }, [14] = { { 140, 90, 50 }, "boot" },
  [15] = { { 240, 220, 245 }, "glove" }, [16] = { { 200, 200, 210 }, "skull" }, [17] = { { 150, 220, 255 }, "gun" },
  [18] = { { 240, 120, 40 }, "gun" },
}
M.itemCount = 19

local signs = {
  bolts = function(c, x, y, col)
    for i = 0, 2 do c:line(x + 8 + i * 7, y + 26, x + 12 + i * 7, y + 6, 3, shade(col, 1)) end
  end,
  coin = function(c, x, y, col)
    c:circle(x + 16, y + 16, 11, c:radial(x + 13, y + 12, 12, { 255, 250, 190, 255 }, shade(col, 0.8)))
    c:ring(x + 16, y + 16, 11, 2, shade(col, 0.5))
  end,
  orb = function(c, x, y, col)
    c:circle(x + 16, y + 16, 11, c:radial(x + 12, y + 12, 14, { 255, 255, 255, 255 }, shade(col, 0.9)))
  end,
  pebble = function(c, x, y, col)
    c:polygon({ x + 7, y + 24, x + 9, y + 16, x + 15, y + 12, x + 22, y + 13, x + 26, y + 19, x + 24, y + 25 }, outline)
    c:polygon({ x + 9, y + 23, x + 10, y + 17, x + 15, y + 14, x + 21, y + 15, x + 24, y + 19, x + 22, y + 23 },
              c:radial(x + 13, y + 16, 12, shade(col, 1.35), shade(col, 0.7)))
    c:line(x + 13, y + 17, x + 17, y + 16, 1.5, shade(col, 1.6))
  end,
  flask = function(c, x, y, col)
    c:rect(x + 13, y + 4, 6, 8, { 200, 200, 210, 255 })
    c:circle(x + 16, y + 19, 9, c:radial(x + 13, y + 16, 10, { 255, 200, 200, 255 }, shade(col, 0.9)))
  end,
  gun = function(c, x, y, col)
    c:rect(x + 4, y + 12, 22, 7, shade(col, 1))
    c:rect(x + 8, y + 18, 6, 9, shade(col, 0.7))
    c:rect(x + 24, y + 13, 5, 3, shade(col, 1.3))
  end,
  boot = function(c, x, y, col)
    c:rect(x + 10, y + 4, 10, 18, shade(col, 1))
    c:rect(x + 10, y + 20, 18, 8, shade(col, 0.8))
  end,
  glove = function(c, x, y, col)
    c:circle(x + 16, y + 19, 8, shade(col, 1))
    for i = 0, 3 do c:line(x + 10 + 4 * i, y + 15, x + 10 + 4 * i, y + 5, 3, shade(col, 0.95)) end
  end,
  skull = function(c, x, y, col)
    c:circle(x + 16, y + 14, 10, shade(col, 1))
    c:rect(x + 11, y + 20, 10, 7, shade(col, 0.9))
    c:circle(x + 12, y + 14, 3, outline)
    c:circle(x + 20, y + 14, 3, outline)
  end,
}

-- Pickup id `id` drawn in a 32 x 32 cell at (x, y), `size` times as large.
function M.drawItem(c, id, x, y)
  local look = items[id]
  c:circle(x + 16, y + 28, 9, { 0, 0, 0, 70 })
  signs[look[2]](c, x, y, look[1])
end

-- The sheet of the nineteen items: a row of 32 x 32 cells.
function M.itemSheetImage()
  return {
    width = M.itemSize * M.itemCount, height = M.itemSize,
    draw = function(c)
      for id = 0, M.itemCount - 1 do M.drawItem(c, id, id * M.itemSize, 0) end
    end,
  }
end

-- items.bin: composition id shows item id bobbing over the ground, looping; anchored at the
-- middle of its cell's bottom edge in the sheet.
function M.itemsAnimation()
  local comps = {}
  for id = 0, M.itemCount - 1 do
    local keys = {}
    for f = 0, 7 do
      keys[#keys + 1] = { frame = f, x = M.cx, y = M.cy - 6 - 4 * math.sin(2 * math.pi * f / 8),
                          anchorX = id * M.itemSize + M.itemSize / 2, anchorY = M.itemSize, scale = 130 }
    end
    comps[#comps + 1] = { loop = true, fps = 8, width = M.width, height = M.height,
                          layers = { { name = "item", source = M.itemSheet, sourceX = id * M.itemSize, sourceY = 0,
                                       width = M.itemSize, height = M.itemSize, keys = keys } } }
  end
  return { sources = { M.itemSheet }, compositions = comps }
end

M.sparkle = "game/data/images/items/pickup_sparkle"

function M.sparkleImage()
  return {
    width = 32, height = 32,
    draw = function(c)
      c:circle(16, 16, 14, c:radial(16, 16, 14, { 255, 255, 230, 255 }, { 255, 220, 120, 0 }))
      c:line(16, 2, 16, 30, 2, { 255, 255, 255, 220 })
      c:line(2, 16, 30, 16, 2, { 255, 255, 255, 220 })
    end,
  }
end

-- pickup.bin: a sparkle that swells and fades where the item lay, played once.
function M.pickupAnimation()
  local keys = {}
  for f = 0, 5 do
    keys[#keys + 1] = { frame = f, x = M.cx, y = M.cy - 16, anchorX = 16, anchorY = 16, scale = 60 + 50 * f,
                        opacity = 100 - 18 * f, rotation = 15 * f }
  end
  return { sources = { M.sparkle }, compositions = {
    { loop = false, fps = 16, width = M.width, height = M.height,
      layers = { { name = "sparkle", source = M.sparkle, additive = true, width = 32, height = 32, keys = keys } } },
  } }
end

-- The help picture of pickup `id`: the item large on a framed plate, 96 x 96.
function M.helpPicture(id)
  return {
    width = 96, height = 96,
    draw = function(c)
      c:rect(0, 0, 96, 96, { 30, 25, 40, 220 })
      c:ring(48, 48, 44, 3, { 230, 200, 120, 255 })
      -- The item at three times its size: drawn into a 32 cell and scaled by hand.
      local look = items[id]
      local col = look[1]
      c:circle(48, 52, 30, c:radial(40, 40, 34, shade(col, 1.3), shade(col, 0.5, 200)))
      signs[look[2]](c, 32, 30, { 255, 255, 255 })
    end,
  }
end

-- The twinkle over an item lying in the level: ten 32 x 32 frames of a four-pointed star that
-- swells, turns and fades back, one picture per frame and all ten side by side in one sheet.
M.twinkleFrames = 10

function M.drawTwinkle(c, cx, cy, frame)
  local t = frame / (M.twinkleFrames - 1)
  local size = 4 + 10 * math.sin(math.pi * t)
  local turn = t * math.pi / 2
  local glow = math.floor(60 + 160 * math.sin(math.pi * t))
  c:circle(cx, cy, size * 0.8, c:radial(cx, cy, size * 0.8, { 255, 250, 210, glow }, { 255, 220, 120, 0 }))
  for arm = 0, 3 do
    local a = turn + arm * math.pi / 2
    local dx, dy = math.cos(a), math.sin(a)
    local px, py = -dy * size * 0.18, dx * size * 0.18
    c:polygon({ cx + dx * size, cy + dy * size, cx + px, cy + py, cx - px, cy - py },
              { 255, 255, 240, math.min(255, glow + 40) })
  end
  c:circle(cx, cy, 1.5 + size * 0.12, { 255, 255, 255, 255 })
end

function M.twinkleImage(frame)
  return { width = 32, height = 32, draw = function(c) M.drawTwinkle(c, 16, 16, frame) end }
end

function M.twinkleSheetImage()
  return {
    width = 32 * M.twinkleFrames, height = 32,
    draw = function(c)
      for f = 0, M.twinkleFrames - 1 do M.drawTwinkle(c, f * 32 + 16, 16, f) end
    end,
  }
end

-- The items' pictures on a grid of eight columns, for the pages that list them.
function M.itemGridImage()
  local columns = 8
  local rows = math.ceil(M.itemCount / columns)
  return {
    width = M.itemSize * columns, height = M.itemSize * rows,
    draw = function(c)
      for id = 0, M.itemCount - 1 do
        M.drawItem(c, id, (id % columns) * M.itemSize, math.floor(id / columns) * M.itemSize)
      end
    end,
  }
end

return M
