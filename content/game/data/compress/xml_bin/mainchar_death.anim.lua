-- The death of "mainchar": it tips over and fades, played once, sixteen facing directions.
return kit("player_rig").death("mainchar")
