-- The icon of the achievement "assassin".
return kit("achievement_icon").icon("assassin")
