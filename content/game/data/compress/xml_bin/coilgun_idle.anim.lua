-- The coilgun held ready, sixteen facing directions; layer 0 is the gun, keyed at its muzzle.
return kit("player_rig").weapon(2, false)
