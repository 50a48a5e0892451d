-- The pause menu: back to the game, the options, help and achievements of the paused game,
-- and quit to the main menu (which leaves the level only when a new game starts from it).
local menu = kit("menu")
local act = menu.act
return menu.menu({
  backdrop = "ingame", title = "menu_paused",
  buttons = {
    menu.button("menu_resume", 512, 200, { act("Unpause") }),
    menu.button("menu_options", 512, 280, { act("InGameOptionsMenu") }),
    menu.button("menu_help", 512, 360, { act("IngameHelpMenu") }),
    menu.button("menu_achievements", 512, 440, { act("InGameAchievementMenu") }),
    menu.button("menu_quit", 512, 560, { act("MainMenu") }),
  },
})
