-- Help page 3 of 4 over the paused game.
return kit("menu").helpPage(3, true)
