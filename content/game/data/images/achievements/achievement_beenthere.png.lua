-- The icon of the achievement "beenthere".
return kit("achievement_icon").icon("beenthere")
