-- The paused game's options: volumes, the window and the key bindings.
local menu = kit("menu")
return menu.optionsMenu("ingame", { menu.act("InGameMenu") }, false)
