-- The legs of "mariewinter", sixteen facing directions (the player rig kit).
return kit("player_rig").legs("mariewinter")
