-- Achievement page 5 of 7 on the title.
return kit("menu").achievementPage(5, false)
