-- The credits at the end of either campaign, over the paused last level; then the main menu.
local menu = kit("menu")
local at = menu.creditsButton
return { background = { image = menu.backdrops.creditsIngame }, credits = { menu.credits() },
         buttons = { menu.button("menu_main_menu", at.x, at.y, { menu.act("MainMenu") }) } }
