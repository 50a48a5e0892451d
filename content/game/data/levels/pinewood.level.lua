-- Winter level 104, the pine wood: three lines of frozen trees (walls of ice) from the north
-- and south edges turn the way to the gate into a snake. Winter wolves from a cairn in the first
-- lane, ice rats and then wolves from the frost cairn in the second, ice rats in the last; the
-- grenade launcher lies halfway, and a drift fills the south-east corner on some visits (layer 7).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 24, z1 = 14 }
L:iceWall(7, 2, 7, 10)
L:iceWall(12, 6, 12, 14)
L:iceWall(17, 2, 17, 10)
L:fence{ x0 = 20, z0 = 9, x1 = 23, z1 = 9, image = "fence_iron" }
L:rubble{ x = 22, z = 4, size = 1.5, image = "rubble", layer = 7 }
L:icePatch(9.5, 11, 2)
L:icePatch(14.5, 6, 2)

return L:finishWinter{
  objects = { K.icestatue(4.5, 12), K.icestatue(10, 12.5), K.icestatue(19.5, 7), K.iceblock(14.5, 3.5),
              K.iceblock(9.5, 8) },
  transitions = { K.door(22.6, 12.6, "level104_exit") },
  items = { K.item(4, 7, K.MONEY), K.item(14.5, 8.5, "grenade"), K.item(19, 12, K.POTION), K.item(21, 12, K.EXIT) },
  spawnPoints = { K.cairn(9.5, 4, "spawn_winterwolf", 2, 6), K.cairn(14.5, 12, "spawn_frost", 3, 6),
                  K.cairn(20, 4, "spawn_icerat", 3, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(23.4, 13.4) },
  effects = { K.fire(4, 10) },
  shops = { { x = 9.5, y = 0, z = 10, squaredRadius = 22500 } },
}
