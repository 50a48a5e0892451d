-- Winter level 110, the frost barrow: an old burial chamber under the snow, walled in brick with
-- its one door on the north side, so the walk goes round it to the door; the skullcap and the
-- level-exit key lie inside. Graves of the barrow's dead stand before it; ice ghouls and winter
-- wolves come from two cairns, and a drift fills the south-east corner on some visits (layer 13).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 18, z1 = 18 }
for _, w in ipairs({ { 6, 10, 14, 10 }, { 6, 10, 6, 16 }, { 14, 10, 14, 16 }, { 6, 16, 9, 16 }, { 11, 16, 14, 16 } }) do
  L:wall{ x0 = w[1], z0 = w[2], x1 = w[3], z1 = w[4], image = "wall_brick", height = 1.2 }
end
L:fence{ x0 = 2.2, z0 = 8, x1 = 4, z1 = 8, image = "fence_iron" }
L:rubble{ x = 16.5, z = 3.5, size = 1.2, image = "rubble", layer = 13 }
L:icePatch(4, 17, 2)

return L:finishWinter{
  objects = { K.gravestone(8, 5), K.gravestone(10, 5.5), K.gravestone(12, 5), K.icestatue(16, 12),
              K.iceblock(4, 12) },
  transitions = { K.door(16.6, 16.6, "level110_exit") },
  items = { K.item(10, 13, "skullcap"), K.item(5, 8, K.MONEY), K.item(16, 9, K.POTION), K.item(10, 11.5, K.EXIT) },
  spawnPoints = { K.cairn(15, 5, "spawn_iceghoul", 2, 7), K.cairn(4, 14.5, "spawn_winterwolf", 2, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(8.6, 16.4), K.torch(11.4, 16.4), K.torch(2.6, 2.6) },
  effects = { K.fire(10, 14.5) },
  shops = { { x = 10, y = 0, z = 8, squaredRadius = 22500 } },
}
