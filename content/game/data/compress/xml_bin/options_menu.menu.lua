-- The title's options: volumes, the window, the key bindings and the language.
local menu = kit("menu")
return menu.optionsMenu("title", { menu.act("MainMenu") }, true)
