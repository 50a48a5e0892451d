-- The winter campaign's map with its level sign.
local art = kit("menu_art")
return art.map(true, art.winterSpots)
