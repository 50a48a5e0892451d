-- Winter level 105, the buried hamlet: four snowed-in huts (brick walls under snowy roofs)
-- around a square with its fire and an ice statue. Ice ghouls come from a cairn on the south
-- street, winter wolves from the west, rats and wolves from the east; banners hang on the huts,
-- the flame thrower lies on the north street and the gate is in the far corner. A drift closes
-- the north-west lane on some visits (layer 8).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 22, z1 = 22 }
for _, h in ipairs({ { 7, 7 }, { 15, 7 }, { 7, 15 }, { 15, 15 } }) do
  L:hut{ x = h[1], z = h[2], width = 3, depth = 3, image = "wall_brick", roof = K.SNOW }
end
L:fence{ x0 = 9, z0 = 20, x1 = 13, z1 = 20, image = "fence_iron" }
L:rubble{ x = 4, z = 19.5, size = 1.5, image = "rubble", layer = 8 }
L:icePatch(11, 11, 3)

return L:finishWinter{
  objects = { K.icestatue(10, 10), K.banner(7, 5.3), K.banner(15, 16.7), K.banner(15, 8.7),
              K.iceblock(19, 15) },
  transitions = { K.door(20.6, 20.6, "level105_exit") },
  items = { K.item(11, 7.5, K.MONEY), K.item(18, 4, K.POTION), K.item(11, 18, "flamethrower"), K.item(4, 11, K.MONEY),
            K.item(19, 19, K.EXIT) },
  spawnPoints = { K.cairn(11, 4, "spawn_iceghoul", 2, 6), K.cairn(4, 11.5, "spawn_winterwolf", 2, 6),
                  K.cairn(19, 11, "spawn_frost", 3, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(8.8, 5.2), K.torch(13.2, 16.8), K.torch(2.6, 2.6) },
  effects = { K.fire(12, 12) },
  shops = { { x = 11, y = 0, z = 14, squaredRadius = 22500 } },
}
