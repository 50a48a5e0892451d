-- The end of a survival game: the high scores, the score of the round just played (the
-- money counter of the game under the menu, which in survival counts the kill score),
-- another go (the survival menu, with a new player) or the main menu.
local menu = kit("menu")
local act = menu.act
local table = menu.highscoreTable(200)
return menu.menu({
  backdrop = "ingame", title = "menu_game_over",
  highscores = { table },
  texts = { menu.text("menu_your_score", table.text.x, 460, { align = "left", wrap = 420 }) },
  goldTexts = { menu.text("", table.text.x + table.columnOffset, 460,
                          { align = "right", wrap = 420, font = menu.numberFont }) },
  buttons = { menu.button("menu_retry", 372, 676, { act("SurvivalMenu") }),
              menu.button("menu_main_menu", 652, 676, { act("MainMenu") }) },
})
