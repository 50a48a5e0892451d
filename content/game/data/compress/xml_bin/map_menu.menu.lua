-- The adventure's map over the paused game.
return kit("menu").mapMenu("adventure_map")
