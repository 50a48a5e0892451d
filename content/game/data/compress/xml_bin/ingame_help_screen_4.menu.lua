-- Help page 4 of 4 over the paused game.
return kit("menu").helpPage(4, true)
