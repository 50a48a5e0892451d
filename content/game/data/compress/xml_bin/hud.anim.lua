-- The HUD frame: the radar's backdrop and the plate under the health bar, cut from the HUD
-- atlas (which must be the first source: the game takes the widget pictures from it). The
-- composition is the whole 1024 x 768 screen and the game centres it on the screen, so a
-- key's position is its screen point. The radar's rings breathe, 8 frames at 4 per second.
local atlas = kit("hud_atlas")
local frames = 8

local radar = {}
for f = 0, frames - 1 do
  radar[#radar + 1] = { frame = f, x = 965, y = 41,
                        opacity = 88 + math.floor(12 * math.cos(f / frames * 2 * math.pi) + 0.5) }
end

return {
  sources = { atlas.path },
  compositions = {
    { loop = true, fps = 4, width = 1024, height = 768,
      layers = {
        atlas.layer("radar", 1, atlas.pieces.radarDisc, radar),
        atlas.layer("meter", 1, atlas.pieces.meterFrame,
                    { { frame = 0, x = 512, y = 687 }, { frame = frames - 1, x = 512, y = 687 } }),
      } },
  },
}
