-- Survival: the five arenas (each sets survival play, then starts its arena), the high
-- scores, and back to the menu it came from.
local menu = kit("menu")
local act = menu.act
local starts = { "NewSurvivalGameOne", "NewSurvivalGameTwo", "NewSurvivalGameThree", "NewSurvivalGameFour",
                 "NewSurvivalGameFive" }
local buttons = {}
for i, start in ipairs(starts) do
  buttons[i] = menu.button("menu_arena_" .. i, 512, 110 + 70 * i, { act("SetNextContextMode", { int = 1 }), act(start) })
end
buttons[#buttons + 1] = menu.button("menu_high_scores", 512, 576, { act("HighscoreMenu") })
buttons[#buttons + 1] = menu.button("menu_back", 512, 676, { act("LoadLast") })
return menu.menu({ backdrop = "title", title = "menu_survival", buttons = buttons })
