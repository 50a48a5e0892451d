-- The icon of the achievement "gravedigger".
return kit("achievement_icon").icon("gravedigger")
