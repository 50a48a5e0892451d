-- The end of a survival game: the high scores, another go (the survival menu, with a new
-- player) or the main menu.
local menu = kit("menu")
local act = menu.act
return menu.menu({
  backdrop = "ingame", title = "menu_game_over",
  highscores = { menu.highscoreTable(200) },
  buttons = { menu.button("menu_retry", 372, 676, { act("SurvivalMenu") }),
              menu.button("menu_main_menu", 652, 676, { act("MainMenu") }) },
})
