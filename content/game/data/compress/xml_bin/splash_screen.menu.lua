-- The first screen of the game: the night-sky backdrop, the crest and the title, with a
-- line above and below it. The splash pictures (game/data/splash/1..3.png) fade in and out
-- in the band below the title; after the last one, or at a click anywhere, the main menu.
local font = "font_main_white"

return {
  background = { image = "game/data/images/menus/splash_background", z = 0 },
  sprites = {
    { id = 1, image = "game/data/images/menus/splash_crest", x = 0, y = -60, z = 1,
      width = 256, height = 256, vertical = "centre", horizontal = "centre" },
  },
  texts = {
    { key = "splash_presents", font = font, x = 0, y = 120, wrap = 600, z = 2, align = "centre",
      id = 2, horizontal = "centre" },
    { key = "game_title", font = font, x = 0, y = 110, wrap = 600, z = 2, align = "centre",
      id = 3, vertical = "centre", horizontal = "centre" },
    { key = "splash_tagline", font = font, x = 0, y = 150, wrap = 600, z = 2, align = "centre",
      id = 4, vertical = "centre", horizontal = "centre" },
  },
  splashes = {
    { button = { sprite = { x = 512, y = 384, width = 1024, height = 768 }, actions = { { "MainMenu" } } },
      fadeMs = 400, showMs = 2400 },
  },
}
