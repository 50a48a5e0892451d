-- The icon of the achievement "silverbulletplatnum".
return kit("achievement_icon").icon("silverbulletplatnum")
