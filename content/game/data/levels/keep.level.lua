-- Adventure level 34, the keep, where the player wakes after the threshold: the shadow of
-- Lucas holds the far corner with his orbs and fast zombies from two graves. The flame
-- thrower, the ice gun, the skullcap and the clone modifier lie on the way; an ice statue
-- and a block of ice stand by the walls. There is no exit key: the gate in the far corner
-- opens when Lucas falls. On some visits rubble blocks the east hall (layer 8).
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 20, z1 = 20, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.6 }
L:floor{ x0 = 12.2, z0 = 12.2, x1 = 19.8, z1 = 19.8, image = "floor_sand", tile = 2 }
L:wall{ x0 = 8, z0 = 8, x1 = 8, z1 = 10, image = "wall_brick", height = 1.6 }
L:wall{ x0 = 14, z0 = 12, x1 = 14, z1 = 14, image = "wall_brick", height = 1.6 }
L:overlay{ x = 11, z = 11, size = 3, image = "moss" }
L:fence{ x0 = 5, z0 = 14, x1 = 9, z1 = 14, image = "fence_iron" }
L:rubble{ x = 17, z = 8, size = 1.6, image = "rubble", layer = 8 }

return L:finish{
  objects = {
    K.icestatue(10, 3.5), K.iceblock(3.5, 12), K.banner(12, 2.6), K.banner(2.6, 16), K.gravestone(7, 17),
    K.character("shadowlucas", 16, 16),
  },
  transitions = { K.door(18.6, 18.6, "level34_exit") },
  items = K.items{
    { 7, 5, "flamethrower" }, { 5, 8, "icegun" }, { 10, 10, "skullcap" }, { 12, 6, "clone" },
    { 9, 15.5, "potion" }, { 16, 10, "potion" }, { 6, 6, "money" }, { 12, 12, "money" },
  },
  spawnPoints = { K.spawnPoint(17, 5, "spawn_orbs", 3, 7), K.spawnPoint(5, 17, "spawn_storm", 3, 7) },
  entryPoints = { K.entry("start", 4, 4) },
  decorations = K.cornerTorches(2, 2, 20, 20),
  effects = { K.fire(19, 11) },
  shops = { K.shop(6, 10) },
  music = K.MUSIC,
  snow = false,
}
