-- Achievement page 7 of 7 over the paused game.
return kit("menu").achievementPage(7, true)
