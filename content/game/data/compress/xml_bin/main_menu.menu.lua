-- The title screen: the two campaigns (each selects its campaign and opens its own menu),
-- survival and the other title menus in two columns on the panel, and the crest in the corner.
local menu = kit("menu")
local act = menu.act

local function campaign(key, selection, target, y)
  return { button = menu.button(key, 372, y, menu.go(target)), selection = selection }
end

return menu.menu({
  backdrop = "title",
  title = "game_title",
  expansions = {
    campaign("menu_adventure", 0, "adventure_menu", 180),
    campaign("menu_winter", 1, "winter_menu", 250),
  },
  buttons = {
    menu.button("menu_survival", 372, 320, { act("SurvivalMenu") }),
    menu.button("menu_profile", 372, 390, { act("ChangeProfile") }),
    menu.button("menu_options", 372, 460, { act("OptionsMenu") }),
    menu.button("menu_high_scores", 652, 180, { act("HighscoreMenu") }),
    menu.button("menu_achievements", 652, 250, { act("AchievementMenu") }),
    menu.button("menu_help", 652, 320, { act("HelpMenu") }),
    menu.button("menu_credits", 652, 390, { act("Credits") }),
    menu.button("menu_quit", 652, 460, { act("QuitGame") }),
  },
  sprites = {
    { id = 3, image = "game/data/images/menus/splash_crest", x = -90, y = -90, z = 2,
      width = 256, height = 256, vertical = "bottom", horizontal = "right" },
  },
})
