-- The icon of the achievement "silenttreatment".
return kit("achievement_icon").icon("silenttreatment")
