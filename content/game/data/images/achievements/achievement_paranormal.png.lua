-- The icon of the achievement "paranormal".
return kit("achievement_icon").icon("paranormal")
