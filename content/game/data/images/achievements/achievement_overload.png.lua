-- The icon of the achievement "overload".
return kit("achievement_icon").icon("overload")
