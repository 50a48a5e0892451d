-- The HUD frame: the radar's backdrop and the plate under the health bar, cut from the HUD
-- atlas (which must be source 1: the game takes the widget pictures from that source). The
-- composition is the whole 1024 x 768 screen and the game centres it on the screen, so a
-- key's position is its screen point. The radar's rings breathe, 8 frames at 4 per second.
local atlas = "game/data/images/hud/main/hud_atlas"
local frames = 8

local radar = {}
for f = 0, frames - 1 do
  radar[#radar + 1] = { frame = f, x = 965, y = 41, anchorX = 448, anchorY = 48,
                        opacity = 88 + math.floor(12 * math.cos(f / frames * 2 * math.pi) + 0.5) }
end

return {
  sources = { atlas },
  compositions = {
    { loop = true, fps = 4, width = 1024, height = 768,
      layers = {
        { name = "radar", source = 1, sourceX = 400, sourceY = 0, width = 96, height = 96, keys = radar },
        { name = "meter", source = 1, sourceX = 0, sourceY = 96, width = 272, height = 24,
          keys = { { frame = 0, x = 512, y = 687, anchorX = 136, anchorY = 108 },
                   { frame = frames - 1, x = 512, y = 687, anchorX = 136, anchorY = 108 } } },
      } },
  },
}
