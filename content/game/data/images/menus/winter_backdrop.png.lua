-- The winter campaign's menus: the snowy graveyard with the menu panel.
return kit("menu_art").winterBackdrop()
