-- The credits from the title, scrolling over the dusk yard.
local menu = kit("menu")
return { background = { image = menu.backdrops.title }, credits = { menu.credits() },
         buttons = { menu.button("menu_back", 512, 676, { menu.act("MainMenu") }, menu.small) } }
