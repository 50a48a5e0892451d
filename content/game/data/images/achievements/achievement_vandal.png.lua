-- The icon of the achievement "vandal".
return kit("achievement_icon").icon("vandal")
