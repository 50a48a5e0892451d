-- Context 43, the dawn: the adventure's end, a quiet garden by the graves entered from the
-- keep. The open book waits in the middle; when its spirit has spoken and the book has
-- closed, the credits roll. A
-- banner and an ice statue are left to break. On some visits a heap of rubble lies by the east wall (layer 9).
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 12, z1 = 12, floorImage = "floor_grass", wallImage = "wall_brick", tile = 2, height = 1 }
L:overlay{ x = 7, z = 7, size = 2.5, image = "moss" }
L:fence{ x0 = 2.2, z0 = 8, x1 = 5, z1 = 8, image = "fence_iron" }
L:rubble{ x = 10.5, z = 4, size = 1.2, image = "rubble", layer = 9 }

return L:finish{
  objects = {
    K.gravestone(3.5, 10), K.gravestone(5, 10.8), K.gravestone(3.5, 11.2), K.banner(7, 11.4), K.icestatue(11, 9),
  },
  dialogs = { K.book(9, 9, "dialog_ending") },
  entryPoints = { K.entry("from_keep", 4, 4) },
  decorations = K.cornerTorches(2, 2, 12, 12),
  effects = { K.fire(10.8, 7) },
  music = K.MUSIC,
  snow = false,
}
