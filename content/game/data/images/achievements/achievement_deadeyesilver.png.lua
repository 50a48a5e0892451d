-- The icon of the achievement "deadeyesilver".
return kit("achievement_icon").icon("deadeyesilver")
