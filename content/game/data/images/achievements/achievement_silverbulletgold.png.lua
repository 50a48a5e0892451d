-- The icon of the achievement "silverbulletgold".
return kit("achievement_icon").icon("silverbulletgold")
