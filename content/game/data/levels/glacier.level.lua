-- Winter level 109, the glacier: a wide field of ice split by short crevasses (walls of ice),
-- strewn with statues and blocks; creatures of every kind, snow trails among them, come from
-- four cairns. The glove lies in the middle of the field, the gate in the north-east beyond a
-- fence, and a drift buries the south-east corner on some visits (layer 12).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 26, z1 = 22 }
L:iceWall(8, 6, 8, 12)
L:iceWall(14, 10, 20, 10)
L:iceWall(12, 16, 12, 22)
L:fence{ x0 = 18, z0 = 18, x1 = 18, z1 = 21.8, image = "fence_iron" }
L:rubble{ x = 24, z = 4, size = 1.5, image = "rubble", layer = 12 }
L:icePatch(10, 14, 3)
L:icePatch(17, 7, 2.5)
L:icePatch(6, 19, 2)

return L:finishWinter{
  objects = { K.icestatue(5, 10), K.icestatue(16, 13), K.icestatue(21, 4), K.icestatue(9, 20), K.iceblock(14, 5),
              K.iceblock(20, 14), K.iceblock(5, 15) },
  transitions = { K.door(24.6, 20.6, "level109_exit") },
  items = { K.item(10, 14, "glove"), K.item(15, 8, K.MONEY), K.item(7, 16, K.MONEY), K.item(20, 18, K.POTION),
            K.item(22, 19.5, K.EXIT) },
  spawnPoints = { K.cairn(11, 8, "spawn_iceghoul", 2, 7), K.cairn(18, 6, "spawn_winterwolf", 2, 6),
                  K.cairn(17, 16, "spawn_frost", 3, 6), K.cairn(6, 18, "spawn_snowtrail", 3, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(25.4, 21.4), K.torch(2.6, 21.4) },
  effects = { K.fire(23, 8) },
  shops = { { x = 13, y = 0, z = 13, squaredRadius = 22500 } },
}
