-- Achievement page 1 of 7 on the title.
return kit("menu").achievementPage(1, false)
