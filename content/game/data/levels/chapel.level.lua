-- Adventure level 12, the ruined chapel, entered from the crypt in its south-west corner. A
-- partition splits the side aisle from the grassy nave; the way round it passes the open book
-- (a dialog), the shop, a crossbow bolt quiver, a coil gun and the clodhopper boots. Mimes
-- (rats once their grave cracks) and werewolves from their den guard the nave, a zombie is
-- already at large, the fortune teller stands behind the fence, and bookcases line the
-- north wall; on some visits rubble narrows the aisle (layer 5). The vestry door leads on.
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 20, z1 = 16, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1.4 }
L:floor{ x0 = 11.2, z0 = 2.2, x1 = 19.8, z1 = 9, image = "floor_grass", tile = 2 }
L:wall{ x0 = 11, z0 = 2, x1 = 11, z1 = 10, image = "wall_brick", height = 1.4 }
L:overlay{ x = 6, z = 12, size = 2, image = "moss" }
L:fence{ x0 = 14, z0 = 12, x1 = 19.8, z1 = 12, image = "fence_iron" }
L:rubble{ x = 8, z = 13.5, size = 1.4, image = "rubble", layer = 5 }

return L:finish{
  objects = {
    K.bookcase(5, 15.4), K.bookcase(7, 15.4), K.gravestone(13, 4), K.gravestone(15, 4.5), K.banner(2.6, 9),
    K.character("zombie", 8, 8), K.character("fortune", 17, 14.5, 135),
  },
  transitions = { K.door(18.6, 3.4, "level12_exit") },
  items = K.items{
    { 5, 7, "crossbow" }, { 9.5, 11, "coilgun" }, { 12.5, 13, "boots" }, { 15, 8, "bounce" },
    { 6, 5, "money" }, { 12.5, 11, "money" }, { 16, 10, "potion" }, { 17, 5.5, "exit" },
  },
  dialogs = { K.book(3.5, 11, "dialog_chapel") },
  spawnPoints = { K.spawnPoint(9.5, 3.5, "spawn_chapel", 3, 6), K.den(19, 9, 2, 6) },
  entryPoints = { K.entry("from_crypt", 4, 4) },
  decorations = K.cornerTorches(2, 2, 20, 16),
  effects = { K.fire(10.5, 15) },
  shops = { K.shop(7, 10) },
  music = K.MUSIC,
  snow = false,
}
