-- Winter level 106, the ice caves: three walls of ice turn the cave into one winding tunnel,
-- east, west, east and west again to the gate. Ice rats, ice ghouls, snow trails and winter
-- wolves wait in its bends beside blocks of ice; the machine gun lies in the second bend, and a fallen drift
-- closes the last dead end on some visits (layer 9).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 20, z1 = 20, height = 1.6 }
L:iceWall(2, 7, 14, 7)
L:iceWall(8, 12, 20, 12)
L:iceWall(2, 16, 14, 16)
L:fence{ x0 = 10, z0 = 16.2, x1 = 10, z1 = 18, image = "fence_iron" }
L:rubble{ x = 18.5, z = 18.5, size = 1.2, image = "rubble", layer = 9 }
L:icePatch(11, 9.5, 2)
L:icePatch(8, 14, 2)

return L:finishWinter{
  objects = { K.iceblock(17, 4.5), K.iceblock(4.5, 9.5), K.iceblock(17, 14), K.icestatue(18.5, 3.5),
              K.icestatue(3.5, 10.8), K.icestatue(18.5, 14.8) },
  transitions = { K.door(3.4, 18.6, "level106_exit") },
  items = { K.item(6, 9.5, "machinegun"), K.item(16, 9.5, K.MONEY), K.item(12, 18, K.POTION), K.item(6, 18, K.EXIT) },
  spawnPoints = { K.cairn(10, 4.5, "spawn_icerat", 3, 5), K.cairn(11, 9.5, "spawn_iceghoul", 2, 6),
                  K.cairn(11, 14, "spawn_snowtrail", 3, 5), K.cairn(16.5, 18, "spawn_winterwolf", 2, 5) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(19.4, 7.4), K.torch(2.6, 12.4) },
  effects = { K.fire(13, 3) },
  shops = { { x = 5, y = 0, z = 14, squaredRadius = 22500 } },
}
