-- Achievement page 6 of 7 on the title.
return kit("menu").achievementPage(6, false)
