-- Winter level 108, the frozen falls: two ledges of ice cross the valley below a waterfall
-- frozen in mid-fall, each with one way up, so the walk climbs from the south through the
-- middle gap and the west gap to the gate. Ice ghouls shoot from below the falls, rats and
-- wolves come from the frost cairn, wolves from the upper ledge; the coil gun lies in the
-- valley, and a drift closes the ledge's east end on some visits (layer 11).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 22, z1 = 18 }
L:iceWall(2, 10, 9, 10)
L:iceWall(13, 10, 22, 10)
L:iceWall(6, 14, 22, 14)
L:fence{ x0 = 16, z0 = 2.2, x1 = 16, z1 = 5, image = "fence_iron" }
L:rubble{ x = 20, z = 12, size = 1.2, image = "rubble", layer = 11 }
L:icePatch(11, 10.6, 2)
L:icePatch(11, 12.5, 2.5)
L:icePatch(4, 15.5, 2)

return L:finishWinter{
  objects = { K.icestatue(20, 7), K.icestatue(3.5, 12), K.icestatue(12, 16.5), K.iceblock(8, 16), K.iceblock(14, 12) },
  transitions = { K.door(20.6, 16.6, "level108_exit") },
  items = { K.item(12, 6, "coilgun"), K.item(9, 12, K.MONEY), K.item(15, 16, K.POTION), K.item(19, 16, K.EXIT) },
  spawnPoints = { K.cairn(18, 5, "spawn_iceghoul", 2, 7), K.cairn(6, 7, "spawn_frost", 3, 6),
                  K.cairn(17, 12, "spawn_winterwolf", 2, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(9.2, 9.6), K.torch(12.8, 9.6), K.torch(2.6, 2.6) },
  effects = { K.fire(3, 8) },
  shops = { { x = 11, y = 0, z = 7, squaredRadius = 22500 } },
}
