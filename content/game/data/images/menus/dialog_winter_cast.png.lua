-- The winter dialogs' portraits (the heroine in her coat, the spirit, the ice golem), text
-- panel and ornament.
return kit("menu_art").dialogCast(kit("player_rig").characters.mariewinter)
