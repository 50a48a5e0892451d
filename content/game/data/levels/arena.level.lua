-- Survival arena (context 2), the first and widest: a round of sand walled in brick with a
-- spawn grave in each corner, a shop at the centre, banners to break, pickups, an iron fence
-- and, on some visits, rubble across the north-east (layer 1).
local K = kit("level")

return K.arena{
  size = 20, floor = "floor_sand", wall = "wall_brick",
  fences = { { 8, 17, 12, 17 } },
  rubble = { { 17, 17, 2, 1 } },
  objects = { K.banner(12, 2.6), K.banner(2.6, 12), K.banner(21.4, 12), K.gravestone(7, 7) },
  items = { { 8, 12, "money" }, { 16, 12, "money" }, { 12, 8, "potion" } },
  spawnPoints = {
    K.spawnPoint(4, 4, "spawn_zombie", 4, 40), K.spawnPoint(20, 4, "spawn_ghoul", 3, 40),
    K.spawnPoint(4, 20, "spawn_werewolf", 2, 40), K.spawnPoint(20, 20, "spawn_zombie", 4, 40),
  },
  effects = { K.fire(12, 20) },
}
