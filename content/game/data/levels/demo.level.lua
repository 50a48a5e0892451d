-- The demo crypt yard: a 12 x 12 yard (level units; the game scales by 75) with a low wall
-- around it, a rubble pile that only some visits show (level layer 2), graves, a bookcase, a
-- banner, an ice statue and a block of ice, a fortune teller, two spawn points (a grave and a
-- werewolf den), an exit to the crypt, pickups, a hint, a dialog, a torch, a fire and a shop.
local x0, z0, size, cells = 2, 2, 12, 6
-- Each mesh is named by the texture it is drawn with.
local TEXTURES = "game/data/images/levels/"

-- Stone colours: two greys in a checker, a warmer one for the wall.
local function stone(i, j) return ((i + j) % 2 == 0) and 0x6E6A64 or 0x5E5A55 end

local function grid(name, y, colourOf)
  local vertices, triangles = {}, {}
  local step = size / cells
  for j = 0, cells do
    for i = 0, cells do
      vertices[#vertices + 1] = { x0 + i * step, y, z0 + j * step, i / cells, j / cells, colourOf(i, j) }
    end
  end
  for j = 0, cells - 1 do
    for i = 0, cells - 1 do
      local a = j * (cells + 1) + i
      triangles[#triangles + 1] = { a, a + 1, a + cells + 2 }
      triangles[#triangles + 1] = { a, a + cells + 2, a + cells + 1 }
    end
  end
  return { name = name, flags = 0, vertices = vertices, triangles = triangles }
end

-- A box of four side quads and a top, for the wall segments and the rubble.
local function block(name, cx, cz, w, d, h, colour, flags)
  local v, t = {}, {}
  local xs, zs = { cx - w / 2, cx + w / 2 }, { cz - d / 2, cz + d / 2 }
  for _, y in ipairs({ 0, h }) do
    for _, c in ipairs({ { 1, 1 }, { 2, 1 }, { 2, 2 }, { 1, 2 } }) do
      v[#v + 1] = { xs[c[1]], y, zs[c[2]], c[1] - 1, y / h, colour }
    end
  end
  for k = 0, 3 do
    local n = (k + 1) % 4
    t[#t + 1] = { k, n, n + 4 }
    t[#t + 1] = { k, n + 4, k + 4 }
  end
  t[#t + 1] = { 4, 5, 6 }
  t[#t + 1] = { 4, 6, 7 }
  return { name = name, flags = flags or 0, vertices = v, triangles = t }
end

local rubble = block(TEXTURES .. "rubble", 11, 6, 1.5, 1.5, 0.6, 0x80705A, 1)
-- The rubble's top belongs to layer 2: entry k is vertex (count - 1 - k), so 0..3 are the
-- last four vertices, the top ring.
rubble.layers = { { layer = 2, vertices = { 0, 1, 2, 3 } } }

local meshes = { grid(TEXTURES .. "floor_stone", 0, stone) }
local walls = {
  { x = 8, z = 2, width = 12, depth = 0.4 },
  { x = 8, z = 14, width = 12, depth = 0.4 },
  { x = 2, z = 8, width = 0.4, depth = 12 },
  { x = 14, z = 8, width = 0.4, depth = 12 },
}
for n, w in ipairs(walls) do
  meshes[#meshes + 1] = block(TEXTURES .. "wall_brick", w.x, w.z, w.width, w.depth, 1, 0x8A7F70)
end
meshes[#meshes + 1] = rubble

local collisions = {}
for _, w in ipairs(walls) do
  collisions[#collisions + 1] = { x = w.x, z = w.z, width = w.width, depth = w.depth, name = "wall" }
end
collisions[#collisions + 1] = { x = 11, z = 6, width = 1.5, depth = 1.5, name = "rubble", layer = 2 }
collisions[#collisions + 1] = { x = 11, z = 6, width = 2.5, depth = 2.5, name = "FLOOR", layer = 2 }

return {
  objects = {
    { x = 4, y = 0, z = 11, health = 30, damageStages = 3, name = "gravestone",
      sprite = "game/data/compress/xml_bin/gravestone.bin", kind = 10 },
    { x = 5, y = 0, z = 12, health = 30, damageStages = 3, name = "gravestone",
      sprite = "game/data/compress/xml_bin/gravestone.bin", kind = 10 },
    { x = 12.5, y = 0, z = 12.5, boxWidth = 1, boxDepth = 0.5, health = 40, damageStages = 2,
      name = "bookcase", sprite = "game/data/compress/xml_bin/bookcase.bin", kind = 9 },
    { x = 4, y = 0, z = 4, angle = 45, name = "fortune", kind = 3 },
    { x = 1, y = 0, z = 10, boxWidth = 0.6, boxDepth = 0.3, health = 20, damageStages = 3, name = "banner",
      sprite = "game/data/compress/xml_bin/banner.bin", kind = 11 },
    { x = 14, y = 0, z = 2, boxWidth = 0.7, boxDepth = 0.7, health = 50, damageStages = 3, name = "icestatue",
      sprite = "game/data/compress/xml_bin/icestatue.bin", kind = 15 },
    { x = 14, y = 0, z = 6, boxWidth = 0.8, boxDepth = 0.8, health = 40, damageStages = 3, name = "ice_block",
      sprite = "game/data/compress/xml_bin/ice_block.bin", kind = 16 },
  },
  meshes = meshes,
  transitions = {
    { x = 8, y = 0, z = 13.5, boxWidth = 1.5, boxDepth = 0.6,
      sprite = "game/data/compress/xml_bin/exit_door.bin", script = "game/data/luascripts/demo_exit.lua" },
  },
  items = {
    { x = 6, y = 0, z = 6, id = 1 },
    { x = 10, y = 0, z = 10, id = 6 },
    { x = 2, y = 0, z = 6, id = 3 },
    { x = 6, y = 0, z = 2, id = 8 },
  },
  -- A message or dialog trigger's text is the name of the menu it opens over the paused game.
  messages = {
    { x = 8, y = 0, z = 4, squaredRadius = 2.25, picture = "game/data/images/hud/message_back",
      text = "demo_crypt_hint" },
  },
  dialogs = {
    { x = 3, y = 0, z = 8, frameSet = 0, sprite = "game/data/compress/xml_bin/book.bin",
      text = "dialog_demo_book", startsActive = true },
  },
  collisions = collisions,
  spawnPoints = {
    { x = 12, y = 0, z = 4, boxWidth = 1, boxDepth = 1, health = 60, activationRadius = 6,
      interval = 180, intervalStep = -5, maxAlive = 4, name = "game/data/compress/xml_bin/grave_spawn.bin",
      script = "game/data/luascripts/demo_spawnpoint.lua", portal = true },
    { x = 2, y = 0, z = 2, boxWidth = 1, boxDepth = 0.8, health = 80, activationRadius = 5,
      interval = 240, intervalStep = 0, maxAlive = 2, name = "game/data/compress/xml_bin/werewolf_den.bin",
      script = "game/data/luascripts/werewolf_spawnpoint05.lua", portal = false },
  },
  entryPoints = {
    { name = "start", x = 8, y = 0, z = 3 },
    { name = "from_crypt", x = 8, y = 0, z = 12.5 },
  },
  decorations = {
    { animation = "game/data/compress/xml_bin/level_torch.bin", composition = 0, x = 2.5, y = 0.8, z = 13.5 },
  },
  effects = {
    { particles = "game/data/particles/fire.psi", texture = "game/data/images/particles/particle",
      x = 2.5, y = 1, z = 13.5 },
  },
  shops = {
    { x = 13, y = 0, z = 9, squaredRadius = 22500 },
  },
  music = "game/data/audio/music/winter.ogg",
  second = "",
  colour = { 255, 255, 255, 255 },
  snow = false,
}
