-- Winter level 101, the frozen pass: snow underfoot, walls of ice, falling snow, ice statues
-- to shatter, ice rats from a cairn, a shop halfway, drifts that close the west side on
-- some visits (layer 4) and the level-exit key before the gate.
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 18, z1 = 14, floorImage = "floor_snow", wallImage = "wall_ice", tile = 2, height = 1.3 }
L:fence{ x0 = 8, z0 = 10, x1 = 12, z1 = 10, image = "fence_iron" }
L:rubble{ x = 4, z = 11, size = 1.6, image = "rubble", layer = 4 }

return L:finish{
  objects = { K.icestatue(7, 5), K.icestatue(12, 4), K.icestatue(15, 11) },
  transitions = {
    { x = 16.6, y = K.STAND, z = 12.6, boxWidth = 1, boxDepth = 1, sprite = K.DOOR,
      script = "game/data/luascripts/level101_exit.lua" },
  },
  items = {
    { x = 6, y = 0, z = 6, id = K.MONEY }, { x = 10, y = 0, z = 8, id = K.POTION },
    { x = 15, y = 0, z = 12, id = K.EXIT },
  },
  spawnPoints = { K.cairn(15, 4, "spawn_icerat", 4, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(17.4, 2.6) },
  effects = { K.fire(9, 3) },
  shops = { { x = 9, y = 0, z = 7, squaredRadius = 22500 } },
  music = "game/data/audio/music/winter.ogg",
  snow = true,
}
