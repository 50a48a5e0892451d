-- The icon of the achievement "deadeyebronze".
return kit("achievement_icon").icon("deadeyebronze")
