-- The credits from the title, scrolling over the dusk yard.
local menu = kit("menu")
local at = menu.creditsButton
return { background = { image = menu.backdrops.creditsTitle }, credits = { menu.credits() },
         buttons = { menu.button("menu_back", at.x, at.y, { menu.act("MainMenu") }, menu.small) } }
