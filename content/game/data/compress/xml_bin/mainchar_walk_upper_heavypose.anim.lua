-- The upper body of "mainchar" holding a heavy gun, sixteen facing directions.
return kit("player_rig").upperBody("mainchar", true)
