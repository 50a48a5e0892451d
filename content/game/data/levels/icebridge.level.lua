-- Winter level 107, the ice bridge: a narrow gorge whose middle is a bridge between two rails,
-- the drops beside it walled off. Ice rats gather on the near side, winter wolves on the far
-- side; the clodhopper boots lie on the bridge, and a drift blocks a far corner on some visits
-- (layer 10).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 6, x1 = 28, z1 = 12 }
L:fence{ x0 = 11, z0 = 8, x1 = 19, z1 = 8, image = "fence_iron" }
L:fence{ x0 = 11, z0 = 10, x1 = 19, z1 = 10, image = "fence_iron" }
L:iceWall(11, 6, 11, 8)
L:iceWall(11, 10, 11, 12)
L:iceWall(19, 6, 19, 8)
L:iceWall(19, 10, 19, 12)
L:rubble{ x = 26.5, z = 7.2, size = 1.2, image = "rubble", layer = 10 }
L:icePatch(15, 9, 2)
L:icePatch(15, 7, 2.5)
L:icePatch(15, 11, 2.5)

return L:finishWinter{
  objects = { K.icestatue(6, 7), K.icestatue(22, 11), K.iceblock(9, 7) },
  transitions = { K.door(26.6, 10.6, "level107_exit") },
  items = { K.item(8, 9, K.MONEY), K.item(15, 9, "boots"), K.item(22, 9, K.POTION), K.item(25, 9, K.EXIT) },
  spawnPoints = { K.cairn(7, 11, "spawn_icerat", 3, 6), K.cairn(23, 7.2, "spawn_winterwolf", 3, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 9 } },
  decorations = { K.torch(10.7, 7.6), K.torch(19.3, 7.6), K.torch(10.7, 10.4), K.torch(19.3, 10.4) },
  effects = { K.fire(3, 7) },
  shops = { { x = 6, y = 0, z = 10, squaredRadius = 22500 } },
}
