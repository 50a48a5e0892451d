-- The check box when its setting is on.
return kit("menu_art").checkbox(true)
