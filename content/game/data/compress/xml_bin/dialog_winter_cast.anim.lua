-- The winter dialog menus' animation: the dialog cast's poses over the winter cast's image, so
-- the heroine of the winter campaign speaks in the hero's place.
return kit("menu_art").dialogAnimation("game/data/images/menus/dialog_winter_cast")
