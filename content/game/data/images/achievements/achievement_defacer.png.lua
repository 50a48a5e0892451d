-- The icon of the achievement "defacer".
return kit("achievement_icon").icon("defacer")
