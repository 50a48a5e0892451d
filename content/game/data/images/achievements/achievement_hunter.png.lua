-- The icon of the achievement "hunter".
return kit("achievement_icon").icon("hunter")
