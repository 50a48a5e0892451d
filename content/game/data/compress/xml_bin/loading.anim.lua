-- The loading screen's animation: three dots that light up in turn above a bar that sweeps
-- its brightness, looping, under the loading picture. 6 frames at 6 frames per second. The
-- picture is source 2: the game shows the picture of each transition in its place.
local atlas = "game/data/images/anim/demo_atlas"
local photo = "game/data/images/loadscreen/loading_photo_1"
local frames = 6

local layers = {}
for d = 0, 2 do
  local keys = {}
  for f = 0, frames - 1 do
    local lit = math.floor(f / 2) == d
    keys[#keys + 1] = { frame = f, x = 40 + 24 * d, y = 8, anchorX = 8, anchorY = 40,
                        scale = lit and 130 or 90, opacity = lit and 100 or 40 }
  end
  layers[#layers + 1] = { name = "dot" .. (d + 1), source = atlas, sourceX = 0, sourceY = 32,
                          width = 16, height = 16, keys = keys }
end
local bar = {}
for f = 0, frames - 1 do
  bar[#bar + 1] = { frame = f, x = 32, y = 22, anchorX = 16, anchorY = 32, opacity = 50 + 10 * f }
end
layers[#layers + 1] = { name = "bar", source = atlas, sourceX = 16, sourceY = 32, width = 64, height = 8,
                        keys = bar }
-- Drawn first, so the dots and the bar lie over its lower edge.
layers[#layers + 1] = { name = "photo", source = photo, sourceX = 0, sourceY = 0, width = 512, height = 256,
                        keys = { { frame = 0, x = 64, y = -136, anchorX = 256, anchorY = 128 } } }

return {
  sources = { atlas, photo },
  compositions = {
    { loop = true, fps = 6, width = 128, height = 32, layers = layers },
  },
}
