-- The icon of the achievement "brainbath".
return kit("achievement_icon").icon("brainbath")
