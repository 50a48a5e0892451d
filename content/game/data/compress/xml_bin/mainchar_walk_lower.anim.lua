-- The legs of "mainchar", sixteen facing directions (the player rig kit).
return kit("player_rig").legs("mainchar")
