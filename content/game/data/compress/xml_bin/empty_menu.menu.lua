-- The in-game menu while the game runs: nothing on show.
return {}
