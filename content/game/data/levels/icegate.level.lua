-- Winter level 111, the palace gate: the outer court of the ice palace, its wall across the
-- court broken only by the gate between two towers. Ice ghouls on the west, snow trails on the
-- east and winter wolves before the gate; banners on the wall, modifiers in the corners,
-- the way on in the inner court, and a drift at the west wall on some visits (layer 14).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 22, z1 = 16 }
L:iceWall(2, 11, 8, 11)
L:hut{ x = 9, z = 11, width = 2, depth = 2 }
L:hut{ x = 15, z = 11, width = 2, depth = 2 }
L:iceWall(16, 11, 22, 11)
L:fence{ x0 = 2.2, z0 = 13.5, x1 = 5, z1 = 13.5, image = "fence_iron" }
L:rubble{ x = 4, z = 6.5, size = 1.4, image = "rubble", layer = 14 }
L:icePatch(12, 11, 2.5)
L:icePatch(12, 7, 3)

return L:finishWinter{
  objects = { K.icestatue(4, 15), K.icestatue(20, 5), K.iceblock(7, 14), K.iceblock(16, 14.5),
              K.banner(5, 10.6), K.banner(19, 10.6) },
  transitions = { K.door(18.6, 14.6, "level111_exit") },
  items = { K.item(8, 4, K.MONEY), K.item(16, 4, K.POTION), K.item(3.5, 9.5, "clone"), K.item(20.5, 13.5, "acid"),
            K.item(12, 14.5, K.EXIT) },
  spawnPoints = { K.cairn(6, 8, "spawn_iceghoul", 2, 7), K.cairn(18, 8, "spawn_snowtrail", 3, 6),
                  K.cairn(12, 5, "spawn_winterwolf", 2, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(9.9, 9.6), K.torch(14.1, 9.6), K.torch(2.6, 2.6) },
  effects = { K.fire(9, 12.5), K.fire(15, 12.5) },
  shops = { { x = 12, y = 0, z = 8.5, squaredRadius = 22500 } },
}
