-- The winter map of winter_map_menu: a sign per level over the map.
local art = kit("menu_art")
return art.mapAnimation("game/data/images/menus/winter_map", art.winterSpots)
