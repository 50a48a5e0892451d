-- Context 33, the threshold: the scene without the HUD. The player arrives from the ossuary
-- and cannot move; the shadow of Lucas, whom nothing harms here, comes out of the dark with
-- his orbs and strikes her down, and the adventure goes on in the keep (context 34).
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 12, z1 = 12, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.6 }
L:overlay{ x = 7, z = 7, size = 3, image = "moss" }
L:fence{ x0 = 6, z0 = 10.5, x1 = 9, z1 = 10.5, image = "fence_iron" }
L:rubble{ x = 10, z = 10, size = 1.2, image = "rubble", layer = 7 }

return L:finish{
  objects = { K.character("shadowlucas", 7.5, 7.5) },
  spawnPoints = { K.spawnPoint(10, 4, "spawn_orbs", 4, 10, 50, -5), K.spawnPoint(4, 10, "spawn_orbs", 4, 10, 50, -5) },
  entryPoints = { K.entry("from_ossuary", 4, 4) },
  decorations = K.cornerTorches(2, 2, 12, 12),
  effects = { K.fire(7, 11.2) },
  music = K.MUSIC,
  snow = false,
}
