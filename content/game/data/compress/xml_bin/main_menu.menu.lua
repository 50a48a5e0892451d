-- The title screen: the graveyard backdrop, the entries on a dark panel and the crest in
-- the corner. The entries are plain texts until the menu has buttons.
local font = "font_main_white"

local entries = { "menu_adventure", "menu_winter", "menu_survival", "menu_options", "menu_credits", "menu_quit" }
local texts = {
  { key = "game_title", font = font, x = 0, y = 110, wrap = 600, z = 3, align = "centre", id = 1,
    horizontal = "centre" },
}
for i, key in ipairs(entries) do
  texts[#texts + 1] = { key = key, font = font, x = 0, y = -110 + 44 * i, wrap = 380, z = 3,
                        align = "centre", id = 10 + i, vertical = "centre", horizontal = "centre" }
end

return {
  background = { image = "game/data/images/menus/main_menu_background", z = 0 },
  sprites = {
    { id = 2, image = "game/data/images/menus/main_menu_panel", x = 0, y = 44, z = 1,
      width = 400, height = 360, vertical = "centre", horizontal = "centre" },
    { id = 3, image = "game/data/images/menus/splash_crest", x = -90, y = -90, z = 2,
      width = 256, height = 256, vertical = "bottom", horizontal = "right" },
  },
  texts = texts,
}
