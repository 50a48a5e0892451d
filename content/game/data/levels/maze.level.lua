-- Survival arena 5, the maze: lanes of iron fence across a grass yard, seven graves sending
-- shadows, electric zombies (fast zombies once cracked), mimes, werewolves, ghouls and
-- zombies at a quick pace; the flame thrower and the glove wait in the lanes.
local K = kit("level")

return K.arena{
  size = 15, floor = "floor_grass", wall = "wall_brick",
  fences = { { 4, 6, 8, 6 }, { 11, 6, 15, 6 }, { 4, 13, 8, 13 }, { 11, 13, 15, 13 } },
  rubble = { { 5, 9.5, 1.4, 3 } },
  decals = { { 9.5, 9.5, 2.5 }, { 13, 4, 1.5 } },
  objects = { K.banner(9.5, 2.6), K.gravestone(13.5, 9.5), K.gravestone(6, 4) },
  items = { { 7, 7.6, "flamethrower" }, { 13, 11, "glove" }, { 9.5, 15, "potion" }, { 13, 8, "bounce" } },
  spawnPoints = {
    K.spawnPoint(3.5, 3.5, "spawn_shade", 4, 40, 130, -8), K.spawnPoint(15.5, 3.5, "spawn_storm", 4, 40, 130, -8),
    K.spawnPoint(3.5, 15.5, "spawn_chapel", 3, 40, 130, -8), K.spawnPoint(15.5, 15.5, "spawn_werewolf", 3, 40, 130, -8),
    K.spawnPoint(9.5, 3.5, "spawn_ghoul", 3, 40, 130, -8), K.spawnPoint(9.5, 15.5, "spawn_zombie", 3, 40, 130, -8),
    K.spawnPoint(15.5, 9.5, "spawn_storm", 3, 40, 130, -8),
  },
}
