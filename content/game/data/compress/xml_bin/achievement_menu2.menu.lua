-- Achievement page 2 of 7 on the title.
return kit("menu").achievementPage(2, false)
