-- The icon of the achievement "walkinpark".
return kit("achievement_icon").icon("walkinpark")
