-- Winter level 103, the frozen lake: a square shore around a lake of clear ice. A wall of ice
-- runs north from the south shore and two more close the lake's north side but for one gap,
-- so the walk goes round the lake to the gap and on to the gate in the far corner. Ice ghouls
-- shoot from a cairn on the east shore, ice rats come from one on the north-west; the ice gun
-- lies by the lake, and a drift covers the west shore on some visits (layer 6).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 20, z1 = 20 }
L:iceWall(10, 2, 10, 8)
L:iceWall(2, 12, 8, 12)
L:iceWall(12, 12, 20, 12)
L:fence{ x0 = 14, z0 = 15.5, x1 = 14, z1 = 18, image = "fence_iron" }
L:rubble{ x = 4, z = 9.5, size = 1.5, image = "rubble", layer = 6 }
L:icePatch(12, 9, 3)
L:icePatch(15, 10, 2.5)
L:icePatch(12.5, 6.5, 2)

return L:finishWinter{
  objects = { K.icestatue(13, 9), K.icestatue(7, 8), K.icestatue(16, 15), K.icestatue(4, 15), K.iceblock(18, 8) },
  transitions = { K.door(18.6, 18.6, "level103_exit") },
  items = { K.item(6, 6, K.MONEY), K.item(12, 16, K.MONEY), K.item(14.5, 7.5, "icegun"), K.item(10, 18, K.POTION),
            K.item(17, 17, K.EXIT) },
  spawnPoints = { K.cairn(16, 4.5, "spawn_iceghoul", 2, 7), K.cairn(5, 17, "spawn_icerat", 4, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(19.4, 2.6), K.torch(2.6, 19.4) },
  effects = { K.fire(17, 3) },
  shops = { { x = 9.5, y = 0, z = 14.5, squaredRadius = 22500 } },
}
