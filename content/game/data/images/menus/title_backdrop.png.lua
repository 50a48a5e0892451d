-- The title menus' backdrop: the dusk graveyard with the menu panel.
return kit("menu_art").titleBackdrop()
