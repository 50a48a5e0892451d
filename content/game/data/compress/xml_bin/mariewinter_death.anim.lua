-- The death of "mariewinter": it tips over and fades, played once, sixteen facing directions.
return kit("player_rig").death("mariewinter")
