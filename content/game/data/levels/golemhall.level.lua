-- Winter level 112, the ice golem's hall: the end of the winter campaign. A great hall of ice
-- with a glowing stone at its far end; the golem waits out of sight in its frozen vault behind
-- the hall. When the player comes to the stone, the hero speaks, the stone goes dark and the
-- golem rises there for its own words and the fight. Only fire hurts it, as a note by the
-- entry says: the flame thrower lies there, and braziers and a shop stand along the hall. Ice
-- rats come from two cairns and from the golem itself. Once it falls, a second stone lights up
-- in the middle of the hall; its words end the campaign with the credits. Drifts close a side
-- aisle on some visits (layer 15).
local K = kit("level")
local L = K.new()

L:snowfield{ x0 = 2, z0 = 2, x1 = 20, z1 = 20, height = 1.8 }
L:hut{ x = 7, z = 13, width = 1.2, depth = 1.2 }
L:hut{ x = 13, z = 7, width = 1.2, depth = 1.2 }
L:fence{ x0 = 15, z0 = 2.2, x1 = 15, z1 = 5, image = "fence_iron" }
L:rubble{ x = 4, z = 17.5, size = 1.5, image = "rubble", layer = 15 }
L:icePatch(16, 16, 3)
L:icePatch(11, 11, 3)
-- The golem's vault: sealed, and far enough from the hall that the golem neither reaches nor
-- fires at the player before the stone calls it out.
L:snowfield{ x0 = 25, z0 = 25, x1 = 29, z1 = 29 }

return L:finishWinter{
  objects = { K.golem(27, 27), K.icestatue(4, 10), K.icestatue(10, 4), K.icestatue(18, 10), K.iceblock(10, 18),
              K.iceblock(16.5, 3.5) },
  items = { K.item(5, 5.5, "flamethrower"), K.item(8, 5, K.MONEY), K.item(17, 8, K.POTION), K.item(8, 17, K.POTION),
            K.item(12, 15, K.MONEY) },
  messages = {
    { x = 4.8, y = 0, z = 4.8, squaredRadius = 1, picture = "game/data/images/menus/menu_popup",
      text = "golem_fire_hint" },
  },
  dialogs = { K.dialog(16, 16, "dialog_winter_12A", true), K.dialog(11, 11, "dialog_winter_12C", false) },
  spawnPoints = { K.cairn(17.5, 5, "spawn_icerat", 3, 6), K.cairn(6, 17.5, "spawn_icerat", 3, 6) },
  entryPoints = { { name = "start", x = 4, y = 0, z = 4 } },
  decorations = { K.torch(2.6, 2.6), K.torch(19.4, 2.6), K.torch(2.6, 19.4), K.torch(19.4, 19.4) },
  effects = { K.fire(7, 14.2), K.fire(14.2, 7) },
  shops = { { x = 9, y = 0, z = 9, squaredRadius = 22500 } },
}
