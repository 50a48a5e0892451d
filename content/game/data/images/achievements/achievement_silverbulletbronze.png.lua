-- The icon of the achievement "silverbulletbronze".
return kit("achievement_icon").icon("silverbulletbronze")
