-- The upper body of "mariewinter" holding a heavy gun, sixteen facing directions.
return kit("player_rig").upperBody("mariewinter", true)
