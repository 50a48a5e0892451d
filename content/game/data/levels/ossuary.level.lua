-- Adventure level 13, the ossuary: three long galleries joined end to end, entered from the
-- chapel in the south-west. Vorar waits at the entry and fights on the player's side; graves
-- release electric zombies (fast zombies once cracked), shadows (then ghosts) and zombies.
-- Along the way lie a machine gun, a grenade launcher, the glove, the acid and clone
-- modifiers and the shop; a note at the sealed arch in the far corner tells what waits
-- beyond. A bookcase stands in the last gallery. On some visits rubble fills the middle gallery's east end (layer 6).
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 18, z1 = 18, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.4 }
L:wall{ x0 = 2, z0 = 7, x1 = 13, z1 = 7, image = "wall_brick", height = 1.4 }
L:wall{ x0 = 7, z0 = 13, x1 = 18, z1 = 13, image = "wall_brick", height = 1.4 }
L:overlay{ x = 9, z = 4.5, size = 2, image = "moss" }
L:overlay{ x = 11, z = 15.5, size = 1.5, image = "moss" }
L:fence{ x0 = 10, z0 = 10, x1 = 13, z1 = 10, image = "fence_iron" }
L:rubble{ x = 16, z = 10.5, size = 1.4, image = "rubble", layer = 6 }

return L:finish{
  objects = {
    K.gravestone(6, 9.5), K.gravestone(8, 11), K.banner(10, 2.6), K.banner(2.6, 15.5),
    K.bookcase(9, 17.4),
    K.character("vorar", 6, 4.5),
  },
  transitions = { K.door(16.4, 16.4, "level13_exit") },
  items = K.items{
    { 8, 4, "machinegun" }, { 15, 8.5, "grenade" }, { 4, 15.5, "glove" }, { 10, 9, "acid" }, { 12, 15.5, "clone" },
    { 5, 5.5, "money" }, { 11, 11.5, "money" }, { 12, 12, "potion" }, { 14.5, 16, "exit" },
  },
  messages = { K.note(13, 16.5, "ossuary_hint", 1.2) },
  spawnPoints = {
    K.spawnPoint(16, 4, "spawn_storm", 3, 6), K.spawnPoint(4, 10, "spawn_shade", 3, 6),
    K.spawnPoint(15, 15.5, "spawn_zombie", 2, 5),
  },
  entryPoints = { K.entry("from_chapel", 4, 4) },
  decorations = K.cornerTorches(2, 2, 18, 18),
  effects = { K.fire(17, 9) },
  shops = { K.shop(8.5, 9) },
  music = K.MUSIC,
  snow = false,
}
