-- The icon of the achievement "meltdown".
return kit("achievement_icon").icon("meltdown")
