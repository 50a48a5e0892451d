-- The flamethrower firing (recoil and flash, played once), sixteen facing directions; layer 0 is the
-- gun, keyed at its muzzle.
return kit("player_rig").weapon(5, true)
