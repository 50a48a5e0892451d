-- Survival arena 4, the quarry: a stone pit narrowed by two fences, six graves of zombies,
-- ghouls, mimes, shadows and werewolves releasing faster still; a grenade launcher, the
-- clodhopper boots and the acid and clone modifiers to find.
local K = kit("level")

return K.arena{
  size = 16, floor = "floor_stone", wall = "wall_brick",
  fences = { { 4, 7, 8, 7 }, { 12, 13, 16, 13 } },
  rubble = { { 14.5, 5.5, 1.5, 2 } },
  decals = { { 10, 10, 3 }, { 5, 14, 2 } },
  objects = { K.banner(10, 2.6), K.gravestone(5, 10), K.gravestone(15, 10), K.bookcase(10, 17.2) },
  items = {
    { 6, 10, "grenade" }, { 14, 10, "boots" }, { 10, 6, "acid" }, { 10, 14, "clone" }, { 7, 15, "potion" },
  },
  spawnPoints = {
    K.spawnPoint(3.5, 3.5, "spawn_zombie", 4, 40, 160, -7), K.spawnPoint(16.5, 3.5, "spawn_ghoul", 3, 40, 160, -7),
    K.spawnPoint(3.5, 16.5, "spawn_chapel", 4, 40, 160, -7), K.spawnPoint(16.5, 16.5, "spawn_shade", 3, 40, 160, -7),
    K.spawnPoint(10, 3.5, "spawn_werewolf", 3, 40, 160, -7), K.spawnPoint(3.5, 10, "spawn_zombie", 3, 40, 160, -7),
  },
}
