-- The credits over the paused last level: the veil with the column the credits scroll in.
return kit("menu_art").ingameBackdrop(true)
