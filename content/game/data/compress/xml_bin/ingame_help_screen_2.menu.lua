-- Help page 2 of 4 over the paused game.
return kit("menu").helpPage(2, true)
