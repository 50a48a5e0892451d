-- Achievement page 2 of 7 over the paused game.
return kit("menu").achievementPage(2, true)
