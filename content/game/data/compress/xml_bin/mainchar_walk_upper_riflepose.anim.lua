-- The upper body of "mainchar" holding a rifle (the crossbow and the coil gun), sixteen facing directions.
return kit("player_rig").upperBody("mainchar", false)
