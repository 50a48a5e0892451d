-- The check box when its setting is off.
return kit("menu_art").checkbox(false)
