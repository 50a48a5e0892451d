-- The icon of the achievement "desecrator".
return kit("achievement_icon").icon("desecrator")
