-- The credits at the end of either campaign, over the paused last level; then the main menu.
local menu = kit("menu")
return { background = { image = menu.backdrops.ingame }, credits = { menu.credits() },
         buttons = { menu.button("menu_main_menu", 512, 676, { menu.act("MainMenu") }) } }
