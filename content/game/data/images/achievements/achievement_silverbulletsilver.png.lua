-- The icon of the achievement "silverbulletsilver".
return kit("achievement_icon").icon("silverbulletsilver")
