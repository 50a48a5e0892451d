-- The icon of the achievement "supernatural".
return kit("achievement_icon").icon("supernatural")
