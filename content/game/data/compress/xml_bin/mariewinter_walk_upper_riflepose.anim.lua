-- The upper body of "mariewinter" holding a rifle (the crossbow and the coil gun), sixteen facing directions.
return kit("player_rig").upperBody("mariewinter", false)
