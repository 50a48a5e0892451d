-- Help page 1 of 4 over the paused game.
return kit("menu").helpPage(1, true)
