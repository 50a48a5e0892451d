-- Achievement page 3 of 7 over the paused game.
return kit("menu").achievementPage(3, true)
