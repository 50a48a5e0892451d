-- A looping, many-layered animation: a hot orb with a pulsing additive halo and a spark that
-- circles it. 16 frames at 12 frames per second, 96 x 96.
local atlas = "game/data/images/anim/demo_atlas"
local halo = "game/data/images/anim/demo_halo"
local frames = 16

local function keys(make)
  local out = {}
  for f = 0, frames - 1 do out[#out + 1] = make(f, 2 * math.pi * f / frames) end
  return out
end

return {
  sources = { atlas, halo },
  compositions = {
    { loop = true, fps = 12, width = 96, height = 96,
      layers = {
        -- In front: the spark, circling at radius 36 and turning as it goes.
        { name = "spark", source = atlas, sourceX = 32, sourceY = 0, width = 16, height = 16, additive = true,
          keys = keys(function(f, a)
            return { frame = f, x = 48 + 36 * math.cos(a), y = 48 + 36 * math.sin(a), rotation = f * 45,
                     anchorX = 40, anchorY = 8 }
          end) },
        { name = "core", source = atlas, sourceX = 0, sourceY = 0, width = 32, height = 32,
          keys = keys(function(f, a)
            return { frame = f, x = 48, y = 48, anchorX = 16, anchorY = 16, scale = 100 + 6 * math.sin(a) }
          end) },
        -- Behind: the halo, breathing in size and strength.
        { name = "halo", source = halo, sourceX = 0, sourceY = 0, width = 64, height = 64, additive = true,
          keys = keys(function(f, a)
            return { frame = f, x = 48, y = 48, anchorX = 32, anchorY = 32, z = 0.01,
                     scale = 110 + 20 * math.sin(a), opacity = 60 + 30 * math.sin(a) }
          end) },
      } },
  },
}
