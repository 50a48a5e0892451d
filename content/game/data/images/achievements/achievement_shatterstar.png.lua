-- The icon of the achievement "shatterstar".
return kit("achievement_icon").icon("shatterstar")
