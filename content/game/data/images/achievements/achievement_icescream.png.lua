-- The icon of the achievement "icescream".
return kit("achievement_icon").icon("icescream")
