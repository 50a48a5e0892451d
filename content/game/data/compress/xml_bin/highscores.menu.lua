-- The survival high scores.
local menu = kit("menu")
return menu.menu({ backdrop = "title", title = "menu_high_scores", highscores = { menu.highscoreTable(200) },
                   buttons = { menu.button("menu_back", 512, 676, { menu.act("MainMenu") }) } })
