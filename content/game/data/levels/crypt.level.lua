-- Adventure level 11, the crypt: a long vault entered from the yard in its south-west corner,
-- with a zombie already at large, two spawn graves, breakable graves, banners and a bookcase, a
-- shop in the middle, a collapsed corner on some visits (layer 3) and the level-exit key before
-- the far door.
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 16, z1 = 16, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.4 }
L:overlay{ x = 6, z = 10, size = 2.5, image = "moss" }
L:fence{ x0 = 9, z0 = 4, x1 = 13, z1 = 4, image = "fence_iron" }
L:rubble{ x = 4, z = 13, size = 1.8, image = "rubble", layer = 3 }

return L:finish{
  objects = {
    K.gravestone(11, 6), K.gravestone(12.5, 6.5), K.banner(8, 2.6), K.banner(2.6, 8), K.bookcase(7, 15.4),
    K.character("zombie", 12, 10),
  },
  transitions = {
    { x = 14.6, y = K.STAND, z = 14.6, boxWidth = 1, boxDepth = 1, sprite = K.DOOR,
      script = "game/data/luascripts/level11_exit.lua" },
  },
  items = {
    { x = 6, y = 0, z = 6, id = K.MONEY },
    { x = 10, y = 0, z = 12, id = K.POTION },
    { x = 13, y = 0, z = 13, id = K.EXIT },
  },
  spawnPoints = {
    K.spawnPoint(13.5, 3.5, "spawn_zombie", 3, 6),
    K.spawnPoint(3.5, 9.8, "spawn_ghoul", 2, 6),
  },
  entryPoints = {
    { name = "start", x = 4, y = 0, z = 4 },
    { name = "from_yard", x = 4, y = 0, z = 4.5 },
  },
  decorations = { K.torch(2.6, 2.6), K.torch(15.4, 2.6), K.torch(2.6, 15.4) },
  effects = { K.fire(15, 9) },
  shops = { { x = 9, y = 0, z = 9, squaredRadius = 22500 } },
  music = "game/data/audio/music/winter.ogg",
  snow = false,
}
