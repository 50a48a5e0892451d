-- The icon of the achievement "bottomfeeder".
return kit("achievement_icon").icon("bottomfeeder")
