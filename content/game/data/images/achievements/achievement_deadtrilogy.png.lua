-- The icon of the achievement "deadtrilogy".
return kit("achievement_icon").icon("deadtrilogy")
