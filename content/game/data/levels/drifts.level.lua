-- Winter level 102, the drifts: a long snowfield cut by two walls of ice, so the walk from the
-- entry zigzags north, south and north again to the gate; winter wolves from a cairn in the
-- middle run, ice rats from one by the east wall, ice statues, a block of ice and a shop on the
-- way, and a drift that closes the north-west corner on some visits (layer 5).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 22, z1 = 12 }
L:iceWall(8, 2, 8, 8)
L:iceWall(14, 6, 14, 12)
L:fence{ x0 = 16, z0 = 8, x1 = 18.5, z1 = 8, image = "fence_iron" }
L:rubble{ x = 4, z = 10.5, size = 1.4, image = "rubble", layer = 5 }
L:icePatch(11, 9, 2.5)
L:icePatch(18, 4, 2)

return L:finishWinter{
  objects = { K.icestatue(6.5, 11), K.icestatue(12, 3), K.icestatue(20, 4), K.iceblock(11, 6.5) },
  transitions = { K.door(20.6, 10.6, "level102_exit") },
  items = { K.item(6, 6, K.MONEY), K.item(11, 4, K.POTION), K.item(16.5, 10, "bounce"), K.item(19, 10, K.EXIT) },
  spawnPoints = { K.cairn(11, 10.5, "spawn_winterwolf", 2, 6), K.cairn(17, 4, "spawn_icerat", 4, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(21.4, 2.6), K.torch(21.4, 11.4) },
  effects = { K.fire(9.5, 3) },
  shops = { { x = 11, y = 0, z = 8, squaredRadius = 22500 } },
}
