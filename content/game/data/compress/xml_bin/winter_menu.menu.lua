-- The winter campaign's difficulty and its start.
return kit("menu").campaignMenu("NewWinterGame", "winter", "menu_winter")
