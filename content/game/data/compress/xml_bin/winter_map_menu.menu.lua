-- The winter campaign's map over the paused game.
return kit("menu").mapMenu("winter_map")
