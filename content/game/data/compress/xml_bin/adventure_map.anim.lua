-- The adventure map of map_menu: a sign per level over the map.
local art = kit("menu_art")
return art.mapAnimation("game/data/images/menus/adventure_map", art.adventureSpots)
