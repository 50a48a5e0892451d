-- The credits from the title: the dusk graveyard with the column the credits scroll in.
return kit("menu_art").titleBackdrop(true)
