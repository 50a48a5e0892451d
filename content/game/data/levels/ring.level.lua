-- Survival arena 3, the ring: a smaller square of sand where five graves and a werewolf den
-- send zombies, ghouls, werewolves and mimes (rats once their grave cracks) a little faster
-- than the first arena; a machine gun and a coil gun lie by the walls.
local K = kit("level")

return K.arena{
  size = 18, floor = "floor_sand", wall = "wall_brick",
  fences = { { 6, 15, 9, 15 }, { 13, 7, 16, 7 } },
  rubble = { { 15.5, 15.5, 1.6, 1 } },
  objects = { K.banner(11, 2.6), K.banner(2.6, 11), K.gravestone(6, 6), K.gravestone(16, 6) },
  items = { { 5, 11, "machinegun" }, { 17, 11, "coilgun" }, { 11, 5, "potion" }, { 8, 8, "bounce" } },
  spawnPoints = {
    K.spawnPoint(3.5, 3.5, "spawn_zombie", 4, 40, 180, -6), K.spawnPoint(18.5, 3.5, "spawn_ghoul", 3, 40, 180, -6),
    K.spawnPoint(3.5, 18.5, "spawn_werewolf", 3, 40, 180, -6), K.spawnPoint(18.5, 18.5, "spawn_chapel", 3, 40, 180, -6),
    K.den(11, 18.8, 2, 40),
  },
}
