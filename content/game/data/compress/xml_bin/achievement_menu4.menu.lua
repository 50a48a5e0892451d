-- Achievement page 4 of 7 on the title.
return kit("menu").achievementPage(4, false)
