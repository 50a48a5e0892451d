-- A play-once animation: a ring that grows and fades while four sparks fly outward, each a
-- flip-book of the atlas's shrinking star frames (source position -1: the key's anchor picks
-- the frame's rectangle). 12 frames at 24 frames per second, 128 x 128.
local atlas = "game/data/images/anim/demo_atlas"
local halo = "game/data/images/anim/demo_halo"
local frames = 12

local layers = {}
for s = 0, 3 do
  local a = math.pi / 4 + s * math.pi / 2
  local keys = {}
  for f = 0, frames - 1 do
    local t = f / (frames - 1)
    local d = 8 + 52 * t
    -- Frame 0 of the star at the start, frame 3 at the end.
    local cell = math.min(3, math.floor(t * 4))
    keys[#keys + 1] = { frame = f, x = 64 + d * math.cos(a) - 8, y = 64 + d * math.sin(a) - 8,
                        anchorX = 32 + 16 * cell, anchorY = 0, opacity = 100 - 60 * t }
  end
  layers[#layers + 1] = { name = "spark" .. (s + 1), source = atlas, sourceX = -1, sourceY = -1,
                          width = 16, height = 16, additive = true, keys = keys }
end

local ring = {}
for f = 0, frames - 1 do
  local t = f / (frames - 1)
  ring[#ring + 1] = { frame = f, x = 64, y = 64, anchorX = 32, anchorY = 32,
                      scale = 20 + 180 * t, opacity = 100 * (1 - t) }
end
layers[#layers + 1] = { name = "ring", source = halo, width = 64, height = 64, additive = true, keys = ring }

return {
  sources = { atlas, halo },
  compositions = {
    { loop = false, fps = 24, width = 128, height = 128, layers = layers },
  },
}
