-- The in-game menus: a veil over the paused level and the menu panel.
return kit("menu_art").ingameBackdrop()
