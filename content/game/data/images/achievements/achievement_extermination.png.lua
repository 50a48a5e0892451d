-- The icon of the achievement "extermination".
return kit("achievement_icon").icon("extermination")
