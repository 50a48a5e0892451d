-- The level kit: a level is a list of rooms and props laid out in level units (the game
-- multiplies by 75), and the kit turns them into the level file's sections so that every mesh
-- has the collision box that matches it. Mesh names are image paths.
--
--   local L = kit("level").new()
--   L:floor{ x0, z0, x1, z1, image, tile = 2 }          -- a tiled ground quad (texture repeats)
--   L:wall{ x0, z0, x1, z1, height = 1.2, image }        -- a wall face with its collision box
--   L:overlay{ x, z, size, image }                       -- a blended decal just above the ground
--   L:fence{ x0, z0, x1, z1, image }                     -- a see-through "Fence" (merged into the atlas)
--   L:rubble{ x, z, size, image, layer }                 -- a block shown on some visits only
--   L:hut{ x, z, width, depth, image, roof }             -- a closed block of four walls, roofed
--   L:snowfield{ x0, z0, x1, z1 }, L:iceWall(x0, z0, x1, z1), L:icePatch(x, z, size)  -- winter
--   ... then L:finish{ the other sections } (or L:finishWinter{ ... }) returns the level table.
-- The kit's functions K.gravestone, K.icestatue, K.spawnPoint, K.item, K.door, K.dialog,
-- K.golem and the like make the records of the other sections.
local M = {}

local TEXTURES = "game/data/images/levels/"
M.TEXTURES = TEXTURES

local Level = {}
Level.__index = Level

function M.new()
  return setmetatable({ meshes = {}, collisions = {} }, Level)
end

local function colourOr(c) return c or 0xFFFFFF end

function Level:floor(f)
  local tile = f.tile or 1
  local us, vs = (f.x1 - f.x0) / tile, (f.z1 - f.z0) / tile
  local c = colourOr(f.colour)
  self.meshes[#self.meshes + 1] = {
    name = TEXTURES .. f.image, flags = 0,
    vertices = {
      { f.x0, 0, f.z0, 0, 0, c }, { f.x1, 0, f.z0, us, 0, c },
      { f.x1, 0, f.z1, us, vs, c }, { f.x0, 0, f.z1, 0, vs, c },
    },
    triangles = { { 0, 1, 2 }, { 0, 2, 3 } },
  }
end

-- A vertical quad from (x0, z0) to (x1, z1) and a thin box along it that blocks everything.
function Level:wall(w)
  local h = w.height or 1.2
  local c = colourOr(w.colour)
  local length = math.sqrt((w.x1 - w.x0) ^ 2 + (w.z1 - w.z0) ^ 2)
  local u = length / (w.tile or 1)
  self.meshes[#self.meshes + 1] = {
    name = TEXTURES .. w.image, flags = 0,
    vertices = {
      { w.x0, 0, w.z0, 0, 1, c }, { w.x1, 0, w.z1, u, 1, c },
      { w.x1, h, w.z1, u, 0, c }, { w.x0, h, w.z0, 0, 0, c },
    },
    triangles = { { 0, 1, 2 }, { 0, 2, 3 } },
  }
  local thickness = w.thickness or 0.3
  local cx, cz = (w.x0 + w.x1) / 2, (w.z0 + w.z1) / 2
  local width = math.abs(w.x1 - w.x0)
  local depth = math.abs(w.z1 - w.z0)
  self.collisions[#self.collisions + 1] = {
    x = cx, z = cz, width = math.max(width, thickness), depth = math.max(depth, thickness), name = "wall",
  }
end

-- Four walls around a room, with an optional gap (a door) in the wall named by `door`.
function Level:room(r)
  local x0, z0, x1, z1 = r.x0, r.z0, r.x1, r.z1
  local img, h = r.wallImage, r.height
  self:floor{ x0 = x0, z0 = z0, x1 = x1, z1 = z1, image = r.floorImage, tile = r.tile or 2 }
  self:wall{ x0 = x0, z0 = z0, x1 = x1, z1 = z0, image = img, height = h }
  self:wall{ x0 = x0, z0 = z0, x1 = x0, z1 = z1, image = img, height = h }
  self:wall{ x0 = x1, z0 = z0, x1 = x1, z1 = z1, image = img, height = h }
  self:wall{ x0 = x0, z0 = z1, x1 = x1, z1 = z1, image = img, height = h }
end

-- A blended decal on the ground (drawn in the overlay pass).
function Level:overlay(o)
  local s = o.size / 2
  local c = colourOr(o.colour)
  self.meshes[#self.meshes + 1] = {
    name = TEXTURES .. o.image, flags = 1,
    vertices = {
      { o.x - s, 0.02, o.z - s, 0, 0, c }, { o.x + s, 0.02, o.z - s, 1, 0, c },
      { o.x + s, 0.02, o.z + s, 1, 1, c }, { o.x - s, 0.02, o.z + s, 0, 1, c },
    },
    triangles = { { 0, 1, 2 }, { 0, 2, 3 } },
  }
end

-- A fence: blended, its name says "Fence", so the level merges it into the atlas; it blocks
-- like a wall.
function Level:fence(f)
  local h = f.height or 0.8
  local c = colourOr(f.colour)
  self.meshes[#self.meshes + 1] = {
    name = TEXTURES .. f.image, flags = 1,
    vertices = {
      { f.x0, 0, f.z0, 0, 1, c }, { f.x1, 0, f.z1, 1, 1, c },
      { f.x1, h, f.z1, 1, 0, c }, { f.x0, h, f.z0, 0, 0, c },
    },
    triangles = { { 0, 1, 2 }, { 0, 2, 3 } },
  }
  local cx, cz = (f.x0 + f.x1) / 2, (f.z0 + f.z1) / 2
  self.collisions[#self.collisions + 1] = {
    x = cx, z = cz, width = math.max(math.abs(f.x1 - f.x0), 0.3), depth = math.max(math.abs(f.z1 - f.z0), 0.3),
    name = "fence",
  }
end

-- A block of rubble on an optional level layer: its top ring and its box appear only on the
-- visits that enable the layer; the FLOOR rectangle around it blocks walking from the start.
function Level:rubble(r)
  local s, h = r.size / 2, r.height or 0.6
  local c = colourOr(r.colour)
  local v, t = {}, {}
  local xs, zs = { r.x - s, r.x + s }, { r.z - s, r.z + s }
  for _, y in ipairs({ 0, h }) do
    for _, k in ipairs({ { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } }) do
      v[#v + 1] = { xs[k[1]], y, zs[k[2]], k[1] - 1, y / h, c }
    end
  end
  for k = 0, 3 do
    local n = (k + 1) % 4
    t[#t + 1] = { k, n, n + 4 }
    t[#t + 1] = { k, n + 4, k + 4 }
  end
  t[#t + 1] = { 4, 5, 6 }
  t[#t + 1] = { 4, 6, 7 }
  self.meshes[#self.meshes + 1] = {
    name = TEXTURES .. r.image, flags = 1, vertices = v, triangles = t,
    -- Entry k is vertex (count - 1 - k): 0..3 are the top ring.
    layers = { { layer = r.layer, vertices = { 0, 1, 2, 3 } } },
  }
  self.collisions[#self.collisions + 1] = { x = r.x, z = r.z, width = r.size, depth = r.size, name = "rubble", layer = r.layer }
  self.collisions[#self.collisions + 1] = { x = r.x, z = r.z, width = r.size + 1, depth = r.size + 1, name = "FLOOR", layer = r.layer }
end

-- The level table: the kit's meshes and boxes with the sections given in `t`.
function Level:finish(t)
  t.meshes = self.meshes
  local boxes = {}
  for _, b in ipairs(self.collisions) do boxes[#boxes + 1] = b end
  for _, b in ipairs(t.collisions or {}) do boxes[#boxes + 1] = b end
  t.collisions = boxes
  t.second = t.second or ""
  t.colour = t.colour or { 255, 255, 255, 255 }
  return t
end

-- Props placed from the level objects' animations (content/kits/level_objects.kit.lua): kind
-- 10 gravestone, 11 banner, 15 ice statue; the torch is the level props' own.
M.ANIM = "game/data/compress/xml_bin/"

-- The height, in level units, of what stands in the level and is drawn at its record's own
-- height (the bookcase, the ice statue and block, the spawn points, the door): 30 world
-- units, the height the game gives the characters, the items, the gravestones and the
-- banners, so all of them stand on one line of the screen.
M.STAND = 0.4

-- A prop that breaks in `stages` pictures after `health` damage; its box is the objects'
-- default unless given (w by d).
local function breakable(x, z, name, kind, health, stages, w, d)
  return { x = x, y = M.STAND, z = z, boxWidth = w, boxDepth = d, health = health, damageStages = stages, name = name,
           sprite = M.ANIM .. name .. ".bin", kind = kind }
end

function M.gravestone(x, z) return breakable(x, z, "gravestone", 10, 30, 3) end
function M.banner(x, z) return breakable(x, z, "banner", 11, 20, 3, 0.8, 0.3) end
function M.icestatue(x, z) return breakable(x, z, "icestatue", 15, 50, 3, 0.8, 0.8) end

function M.torch(x, z)
  return { animation = M.ANIM .. "level_torch.bin", composition = 0, x = x, y = 0, z = z }
end

function M.fire(x, z)
  return { particles = "game/data/particles/fire.psi", texture = "game/data/images/particles/particle", x = x, y = 0.3, z = z }
end

function M.bookcase(x, z) return breakable(x, z, "bookcase", 9, 40, 2, 1, 0.5) end

-- The characters a level places itself, by the factory's entity ids: a zombie already at
-- large, the fortune teller (its facing from `angle`), Vorar fighting on the player's side and
-- the shadow of Lucas.
M.CHARACTER = { zombie = 2, fortune = 3, vorar = 4, shadowlucas = 5 }

function M.character(name, x, z, angle)
  local kind = assert(M.CHARACTER[name], name)
  return { x = x, y = 0, z = z, angle = angle or 0, name = name, kind = kind }
end

M.SCRIPTS = "game/data/luascripts/"

-- A spawn point that releases up to `maxAlive` enemies of its script, one every `interval`
-- steps (the wait changing by `step` after each), while the player is within `radius` level
-- units; it shows the animation `look` ("grave_spawn" unless named).
function M.spawnPoint(x, z, script, maxAlive, radius, interval, step, look)
  return { x = x, y = M.STAND, z = z, boxWidth = 0.8, boxDepth = 0.8, health = 60, activationRadius = radius or 7,
           interval = interval or 200, intervalStep = step or -5, maxAlive = maxAlive,
           name = M.ANIM .. (look or "grave_spawn") .. ".bin", script = M.SCRIPTS .. script .. ".lua", portal = true }
end

-- The werewolf den: sturdier than a grave, no portal, and it falls into rubble.
function M.den(x, z, maxAlive, radius)
  return { x = x, y = M.STAND, z = z, boxWidth = 1, boxDepth = 0.8, health = 80, activationRadius = radius or 6,
           interval = 240, intervalStep = 0, maxAlive = maxAlive, name = M.ANIM .. "werewolf_den.bin",
           script = M.SCRIPTS .. "werewolf_spawnpoint05.lua", portal = false }
end

-- A spawning cairn of the winter levels: a spawn point of the creatures of the ice.
function M.cairn(x, z, script, maxAlive, radius)
  return M.spawnPoint(x, z, script, maxAlive, radius, nil, nil, "ice_cairn")
end

-- The block of ice (kind 16): only fire breaks it, and it counts towards nothing.
function M.iceblock(x, z) return breakable(x, z, "ice_block", 16, 40, 3, 0.8, 0.8) end

-- The ice golem (entity id 12): it stands where it is placed until a dialog brings it out.
function M.golem(x, z)
  return { x = x, y = 0, z = z, name = "golem", kind = 12 }
end

M.DOOR = M.ANIM .. "exit_door.bin"
-- The demo's one music track, played in every level.
M.MUSIC = "game/data/audio/music/winter.ogg"
M.MONEY, M.POTION, M.EXIT = 1, 6, -1

-- A dialog spot showing `sprite` (composition 0, its closing 8) that opens the dialog menu
-- `menu` when the player comes near; `startsActive` false keeps it shut until the level is won.
function M.dialog(x, z, menu, startsActive, sprite)
  return { x = x, y = 0, z = z, frameSet = 0, sprite = sprite or M.ANIM .. "ice_shrine.bin", text = menu,
           startsActive = startsActive }
end

-- The winter levels: snow underfoot, walls of ice, the music and falling snow.
M.SNOW, M.ICE = "floor_snow", "wall_ice"

-- A snowfield walled with ice from (x0, z0) to (x1, z1).
function Level:snowfield(r)
  self:room{ x0 = r.x0, z0 = r.z0, x1 = r.x1, z1 = r.z1, floorImage = M.SNOW, wallImage = M.ICE,
             tile = 2, height = r.height or 1.3 }
end

-- A wall of ice from (x0, z0) to (x1, z1), inside a snowfield.
function Level:iceWall(x0, z0, x1, z1)
  self:wall{ x0 = x0, z0 = z0, x1 = x1, z1 = z1, image = M.ICE, height = 1.1 }
end

-- A closed block of four walls (a hut, a tower, a pillar) centred on (x, z), walked around.
-- `roof` (an image) covers it with a hipped roof that overhangs the walls a little and rises
-- `roofHeight` (default 0.5) above them; its four slopes are shaded apart so the roof reads
-- as one under the light from the upper left.
function Level:hut(h)
  local x0, z0, x1, z1 = h.x - h.width / 2, h.z - h.depth / 2, h.x + h.width / 2, h.z + h.depth / 2
  local img, height = h.image or M.ICE, h.height or 1.4
  self:wall{ x0 = x0, z0 = z0, x1 = x1, z1 = z0, image = img, height = height }
  self:wall{ x0 = x0, z0 = z0, x1 = x0, z1 = z1, image = img, height = height }
  self:wall{ x0 = x1, z0 = z0, x1 = x1, z1 = z1, image = img, height = height }
  self:wall{ x0 = x0, z0 = z1, x1 = x1, z1 = z1, image = img, height = height }
  if h.roof then self:roof(x0, z0, x1, z1, height, h.roofHeight or 0.5, h.roof) end
end

-- A hipped roof over the rectangle (x0, z0) to (x1, z1) whose eaves lie at height `y`: four
-- slopes from the eaves, 0.2 outside the walls, to a ridge along the longer side.
function Level:roof(x0, z0, x1, z1, y, rise, image)
  local o, w, d = 0.2, x1 - x0, z1 - z0
  local ex0, ez0, ex1, ez1 = x0 - o, z0 - o, x1 + o, z1 + o
  local cx, cz, top = (x0 + x1) / 2, (z0 + z1) / 2, y + rise
  local r0, r1
  if w >= d then
    r0, r1 = { cx - (w - d) / 2, cz }, { cx + (w - d) / 2, cz }
  else
    r0, r1 = { cx, cz - (d - w) / 2 }, { cx, cz + (d - w) / 2 }
  end
  local lit, mid, shade = 0xFFFFFF, 0xD8E0EA, 0xA8B4C4
  local v, t = {}, {}
  local function slope(a, b, ra, rb, c)
    local n = #v
    v[n + 1] = { a[1], y, a[2], 0, 1, c }
    v[n + 2] = { b[1], y, b[2], 1, 1, c }
    v[n + 3] = { rb[1], top, rb[2], 0.75, 0, c }
    v[n + 4] = { ra[1], top, ra[2], 0.25, 0, c }
    t[#t + 1] = { n, n + 1, n + 2 }
    t[#t + 1] = { n, n + 2, n + 3 }
  end
  local c00, c10, c11, c01 = { ex0, ez0 }, { ex1, ez0 }, { ex1, ez1 }, { ex0, ez1 }
  -- Which ridge end a slope's eave corner climbs to: the one on its own side of the ridge.
  local function near(p) return (w >= d and (p[1] <= cx and r0 or r1)) or (p[2] <= cz and r0 or r1) end
  slope(c00, c01, near(c00), near(c01), lit)     -- the -x side (the screen's upper left)
  slope(c01, c11, near(c01), near(c11), mid)     -- the +z side (lower left)
  slope(c00, c10, near(c00), near(c10), mid)     -- the -z side (upper right)
  slope(c10, c11, near(c10), near(c11), shade)   -- the +x side (lower right)
  self.meshes[#self.meshes + 1] = { name = TEXTURES .. image, flags = 0, vertices = v, triangles = t }
end

-- A sheet of clear ice on the snow (an overlay).
function Level:icePatch(x, z, size)
  self:overlay{ x = x, z = z, size = size or 2, image = "ice_patch" }
end

-- The level table of a winter level: `finish` with the music and the snow on.
function Level:finishWinter(t)
  t.music = t.music or M.MUSIC
  t.snow = true
  return self:finish(t)
end

-- The pickups by what they give (the item animation's compositions); "exit" is the
-- level-exit key.
M.ITEM = {
  exit = -1, crossbow = 0, money = 1, clone = 2, bounce = 3, acid = 4, potion = 6, grenade = 7, machinegun = 8,
  coilgun = 9, boots = 14, glove = 15, skullcap = 16, icegun = 17, flamethrower = 18,
}

-- An item lying at (x, z): `what` is a name of M.ITEM or a pickup id (M.EXIT for the level-exit key).
function M.item(x, z, what)
  local id = what
  if type(what) == "string" then id = assert(M.ITEM[what], what) end
  return { x = x, y = 0, z = z, id = id }
end

-- The items section from { x, z, what } triples.
function M.items(list)
  local out = {}
  for _, i in ipairs(list) do out[#out + 1] = M.item(i[1], i[2], i[3]) end
  return out
end

-- A door that leads on through the transition script `script` (a name in the scripts' folder).
function M.door(x, z, script)
  return { x = x, y = M.STAND, z = z, boxWidth = 1, boxDepth = 1, sprite = M.DOOR, script = M.SCRIPTS .. script .. ".lua" }
end

function M.entry(name, x, z) return { name = name, x = x, y = 0, z = z } end

function M.shop(x, z) return { x = x, y = 0, z = z, squaredRadius = 22500 } end

-- An open book whose dialog (the menu `menu`) opens when the player comes near, once.
function M.book(x, z, menu)
  return { x = x, y = 0, z = z, frameSet = 0, sprite = M.ANIM .. "book.bin", text = menu, startsActive = true }
end

-- A note (the menu `menu`) over the paused game while the player stands within `radius`.
function M.note(x, z, menu, radius)
  return { x = x, y = 0, z = z, squaredRadius = (radius or 1) ^ 2, picture = "game/data/images/menus/menu_popup",
           text = menu }
end


-- A torch in each corner of the room from (x0, z0) to (x1, z1), just inside its walls.
function M.cornerTorches(x0, z0, x1, z1)
  local i = 0.6
  return { M.torch(x0 + i, z0 + i), M.torch(x1 - i, z0 + i), M.torch(x0 + i, z1 - i), M.torch(x1 - i, z1 - i) }
end

-- A survival arena: a walled square of side `size` from (2, 2), torches in its corners, the
-- shop at its centre and the player placed beside it; no exit, so a round lasts until the
-- player falls. `a` gives the floor and wall images, the spawn points, the breakable objects,
-- the pickups, and optionally fences ({ x0, z0, x1, z1 }), rubble ({ x, z, size, layer }),
-- decals ({ x, z, size }) and effects.
function M.arena(a)
  local L = M.new()
  local x1 = 2 + a.size
  local c = 2 + a.size / 2
  L:room{ x0 = 2, z0 = 2, x1 = x1, z1 = x1, floorImage = a.floor, wallImage = a.wall, tile = 2.5, height = 1.2 }
  for _, o in ipairs(a.decals or { { c, c, 3 } }) do L:overlay{ x = o[1], z = o[2], size = o[3], image = "moss" } end
  for _, f in ipairs(a.fences or {}) do L:fence{ x0 = f[1], z0 = f[2], x1 = f[3], z1 = f[4], image = "fence_iron" } end
  for _, r in ipairs(a.rubble or {}) do L:rubble{ x = r[1], z = r[2], size = r[3], image = "rubble", layer = r[4] } end
  return L:finish{
    objects = a.objects,
    items = M.items(a.items),
    spawnPoints = a.spawnPoints,
    entryPoints = { M.entry("start", c, c + 2) },
    decorations = M.cornerTorches(2, 2, x1, x1),
    effects = a.effects or { M.fire(c, x1 - 1) },
    shops = { M.shop(c, c - 2) },
    music = M.MUSIC,
    snow = false,
  }
end

return M
