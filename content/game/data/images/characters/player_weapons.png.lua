-- The six guns in the player's hands, one 48 x 16 cell each (muzzle to the right), and the
-- muzzle flash.
return kit("player_rig").weaponAtlas()
