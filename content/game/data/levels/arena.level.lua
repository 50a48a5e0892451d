-- Survival arena (context 2): a round of sand walled in brick with a spawn grave in each
-- corner, a shop at the centre, banners to break, pickups, an iron fence and, on some visits,
-- rubble across the north-east (layer 1). No exit: the round lasts until the player falls.
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 22, z1 = 22, floorImage = "floor_sand", wallImage = "wall_brick", tile = 2.5, height = 1.2 }
L:overlay{ x = 12, z = 12, size = 3, image = "moss" }
L:fence{ x0 = 8, z0 = 17, x1 = 12, z1 = 17, image = "fence_iron" }
L:rubble{ x = 17, z = 17, size = 2, image = "rubble", layer = 1 }

return L:finish{
  objects = { K.banner(12, 2.6), K.banner(2.6, 12), K.banner(21.4, 12), K.gravestone(7, 7) },
  items = {
    { x = 8, y = 0, z = 12, id = K.MONEY }, { x = 16, y = 0, z = 12, id = K.MONEY },
    { x = 12, y = 0, z = 8, id = K.POTION },
  },
  spawnPoints = {
    K.spawnPoint(4, 4, "spawn_zombie", 4, 40), K.spawnPoint(20, 4, "spawn_ghoul", 3, 40),
    K.spawnPoint(4, 20, "spawn_werewolf", 2, 40), K.spawnPoint(20, 20, "spawn_zombie", 4, 40),
  },
  entryPoints = { { name = "start", x = 12, y = 0, z = 14 } },
  decorations = { K.torch(2.6, 2.6), K.torch(21.4, 2.6), K.torch(2.6, 21.4), K.torch(21.4, 21.4) },
  effects = { K.fire(12, 20) },
  shops = { { x = 12, y = 0, z = 10, squaredRadius = 22500 } },
  music = "game/data/audio/music/winter.ogg",
  snow = false,
}
