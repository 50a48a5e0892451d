-- The icon of the achievement "deadeyegold".
return kit("achievement_icon").icon("deadeyegold")
