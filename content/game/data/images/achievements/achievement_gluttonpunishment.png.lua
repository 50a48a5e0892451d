-- The icon of the achievement "gluttonpunishment".
return kit("achievement_icon").icon("gluttonpunishment")
