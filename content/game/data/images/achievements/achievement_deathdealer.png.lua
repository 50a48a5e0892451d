-- The icon of the achievement "deathdealer".
return kit("achievement_icon").icon("deathdealer")
