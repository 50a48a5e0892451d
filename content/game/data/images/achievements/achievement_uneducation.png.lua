-- The icon of the achievement "uneducation".
return kit("achievement_icon").icon("uneducation")
