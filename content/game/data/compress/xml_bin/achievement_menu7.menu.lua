-- Achievement page 7 of 7 on the title.
return kit("menu").achievementPage(7, false)
