-- Achievement page 4 of 7 over the paused game.
return kit("menu").achievementPage(4, true)
