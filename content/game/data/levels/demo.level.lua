-- The title yard (context 1): a 12 x 12 crypt yard (level units; the game scales by 75) with a
-- low wall around it, a rubble pile that only some visits show (level layer 2), graves, a
-- bookcase, a banner, an ice statue and a block of ice, a fortune teller, two spawn points (a
-- grave and a werewolf den), an exit to the crypt, pickups, a hint, a dialog, a torch, a fire
-- and a shop.
local K = kit("level")
local L = K.new()

L:room{ x0 = 2, z0 = 2, x1 = 14, z1 = 14, floorImage = "floor_stone", wallImage = "wall_brick", tile = 2, height = 1 }
L:rubble{ x = 11, z = 6, size = 1.5, image = "rubble", layer = 2 }

return L:finish{
  objects = {
    K.gravestone(4, 11), K.gravestone(5, 12), K.bookcase(12.5, 12.5),
    K.character("fortune", 4, 4, 45), K.banner(2.6, 10), K.icestatue(13.2, 2.8), K.iceblock(13.2, 6),
  },
  transitions = {
    { x = 8, y = K.STAND, z = 13.5, boxWidth = 1.5, boxDepth = 0.6, sprite = K.DOOR, script = K.SCRIPTS .. "demo_exit.lua" },
  },
  items = K.items{ { 6, 6, "money" }, { 10, 10, "potion" }, { 3, 6, "bounce" }, { 6, 3, "machinegun" } },
  -- A message or dialog trigger's text is the name of the menu it opens over the paused game.
  messages = {
    { x = 8, y = 0, z = 4, squaredRadius = 2.25, picture = "game/data/images/hud/message_back",
      text = "demo_crypt_hint" },
  },
  dialogs = { K.book(3, 8, "dialog_demo_book") },
  spawnPoints = {
    { x = 12, y = K.STAND, z = 4, boxWidth = 1, boxDepth = 1, health = 60, activationRadius = 6,
      interval = 180, intervalStep = -5, maxAlive = 4, name = K.ANIM .. "grave_spawn.bin",
      script = K.SCRIPTS .. "demo_spawnpoint.lua", portal = true },
    K.den(6.5, 12.8, 2, 5),
  },
  entryPoints = { K.entry("start", 8, 3), K.entry("from_crypt", 8, 12.5) },
  decorations = { K.torch(2.6, 13.4) },
  effects = { K.fire(2.6, 13.4) },
  shops = { K.shop(13, 9) },
  music = K.MUSIC,
  snow = false,
}
