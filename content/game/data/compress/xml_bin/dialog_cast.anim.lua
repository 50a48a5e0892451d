-- The dialog menus' animation: the text panel, the ornament and the speakers' poses.
return kit("menu_art").dialogAnimation("game/data/images/menus/dialog_cast")
