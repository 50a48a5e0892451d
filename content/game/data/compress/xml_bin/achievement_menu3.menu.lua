-- Achievement page 3 of 7 on the title.
return kit("menu").achievementPage(3, false)
