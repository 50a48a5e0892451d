-- Adventure level 10, the churchyard: a walled yard of flagstones and grass entered at its
-- south-west corner. The straight walk from the entry towards the gate in the far corner passes
-- two coins and the shop and ends at the level-exit key before the gate; graves, a banner, a
-- fortune teller behind an iron fence and two spawn graves lie off the path, and a heap of
-- rubble blocks the east side on some visits (layer 2).
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 18, z1 = 18, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.2 }
L:floor{ x0 = 2.2, z0 = 11, x1 = 8, z1 = 17.8, image = "floor_grass", tile = 2 }
L:overlay{ x = 11, z = 8, size = 2, image = "moss" }
L:overlay{ x = 7, z = 12, size = 1.5, image = "moss" }
L:fence{ x0 = 2.2, z0 = 13.5, x1 = 7, z1 = 13.5, image = "fence_iron" }
L:rubble{ x = 15, z = 7, size = 1.6, image = "rubble", layer = 2 }

return L:finish{
  objects = {
    K.gravestone(4, 11.5), K.gravestone(5.5, 12), K.gravestone(6.5, 11),
    K.banner(10, 2.6),
    { x = 4, y = 0, z = 16, angle = 45, name = "fortune", kind = 3 },
  },
  transitions = {
    { x = 16.4, y = K.STAND, z = 16.4, boxWidth = 1, boxDepth = 1, sprite = K.DOOR,
      script = "game/data/luascripts/level10_exit.lua" },
  },
  items = {
    { x = 6, y = 0, z = 6, id = K.MONEY },
    { x = 7.5, y = 0, z = 7.5, id = K.MONEY },
    { x = 16, y = 0, z = 3.5, id = K.POTION },
    { x = 13.5, y = 0, z = 13.5, id = K.EXIT },
  },
  messages = {
    { x = 5, y = 0, z = 5, squaredRadius = 1, picture = "game/data/images/menus/menu_popup",
      text = "yard_gate_hint" },
  },
  spawnPoints = {
    K.spawnPoint(16, 5, "spawn_zombie", 3, 6),
    K.spawnPoint(5, 16.5, "spawn_ghoul", 2, 5),
  },
  entryPoints = {
    { name = "start", x = 4, y = 0, z = 4 },
    { name = "from_crypt", x = 15, y = 0, z = 14 },
  },
  decorations = { K.torch(2.6, 2.6), K.torch(17.4, 2.6), K.torch(2.6, 17.4) },
  effects = { K.fire(17, 10) },
  shops = { { x = 10, y = 0, z = 10, squaredRadius = 22500 } },
  music = "game/data/audio/music/winter.ogg",
  snow = false,
}
