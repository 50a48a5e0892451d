-- The icon of the achievement "brainbathtwo".
return kit("achievement_icon").icon("brainbathtwo")
