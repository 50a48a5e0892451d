-- Survival arena 6, the pit: the smallest ring, of sand between ice walls, with eight graves
-- releasing the orbs of Lucas, electric and fast zombies, shadows, ghosts, werewolves, mimes,
-- zombies and ghouls as fast as the graves allow; the ice gun and the skullcap are here.
local K = kit("level")

return K.arena{
  size = 13, floor = "floor_sand", wall = "wall_ice",
  fences = { { 5, 11.5, 7, 11.5 }, { 10, 5.5, 12, 5.5 } },
  rubble = { { 12, 12, 1.2, 4 } },
  objects = { K.banner(8.5, 2.6), K.iceblock(5, 6.5), K.gravestone(12.5, 8.5) },
  items = {
    { 6.5, 10, "icegun" }, { 11, 8.5, "skullcap" }, { 8.5, 5, "clone" }, { 8.5, 13, "acid" }, { 4.5, 4.5, "potion" },
  },
  spawnPoints = {
    K.spawnPoint(3.5, 3.5, "spawn_orbs", 4, 40, 100, -10), K.spawnPoint(13.5, 3.5, "spawn_storm", 4, 40, 100, -10),
    K.spawnPoint(3.5, 13.5, "spawn_shade", 4, 40, 100, -10), K.spawnPoint(13.5, 13.5, "spawn_werewolf", 3, 40, 100, -10),
    K.spawnPoint(8.5, 3.5, "spawn_chapel", 3, 40, 100, -10), K.spawnPoint(3.5, 8.5, "spawn_zombie", 4, 40, 100, -10),
    K.spawnPoint(13.5, 8.5, "spawn_ghoul", 3, 40, 100, -10), K.spawnPoint(8.5, 13.8, "spawn_storm", 3, 40, 100, -10),
  },
}
