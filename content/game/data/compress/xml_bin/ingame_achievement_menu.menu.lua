-- Achievement page 1 of 7 over the paused game.
return kit("menu").achievementPage(1, true)
