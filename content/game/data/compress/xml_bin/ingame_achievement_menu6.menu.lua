-- Achievement page 6 of 7 over the paused game.
return kit("menu").achievementPage(6, true)
