-- The icon of the achievement "silenttreatmenttwo".
return kit("achievement_icon").icon("silenttreatmenttwo")
