-- The adventure's map with its level sign.
local art = kit("menu_art")
return art.map(false, art.adventureSpots)
