-- The icon of the achievement "topfoodchain".
return kit("achievement_icon").icon("topfoodchain")
