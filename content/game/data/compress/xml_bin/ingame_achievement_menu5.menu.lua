-- Achievement page 5 of 7 over the paused game.
return kit("menu").achievementPage(5, true)
