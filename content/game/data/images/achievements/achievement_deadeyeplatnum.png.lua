-- The icon of the achievement "deadeyeplatnum".
return kit("achievement_icon").icon("deadeyeplatnum")
