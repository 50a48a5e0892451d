-- The icon of the achievement "carniemaster".
return kit("achievement_icon").icon("carniemaster")
