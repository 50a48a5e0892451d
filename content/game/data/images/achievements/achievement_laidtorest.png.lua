-- The icon of the achievement "laidtorest".
return kit("achievement_icon").icon("laidtorest")
