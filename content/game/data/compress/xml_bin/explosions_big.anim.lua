-- A grenade's explosion, played once: a flash that swells and fades, a ring of fire that
-- grows behind it, and six puffs of smoke that drift out and thin. 16 frames at 24 frames
-- per second, 192 x 192, centred on the blast.
local puff = "game/data/images/particles/particle5"
local glow = "game/data/images/particles/particle"
local frames = 16

local layers = {}
local flash, ring = {}, {}
for f = 0, frames - 1 do
  local t = f / (frames - 1)
  flash[#flash + 1] = { frame = f, x = 96, y = 96, anchorX = 16, anchorY = 16,
                        scale = 150 + 250 * math.sqrt(t), opacity = 100 * (1 - t) ^ 2 }
  ring[#ring + 1] = { frame = f, x = 96, y = 96, anchorX = 16, anchorY = 16,
                      scale = 100 + 400 * t, opacity = 90 * (1 - t) }
end
layers[#layers + 1] = { name = "flash", source = glow, width = 32, height = 32, additive = true, keys = flash }
for s = 0, 5 do
  local a = s * math.pi / 3 + 0.3
  local keys = {}
  for f = 0, frames - 1 do
    local t = f / (frames - 1)
    local d = 10 + 60 * t
    keys[#keys + 1] = { frame = f, x = 96 + d * math.cos(a), y = 96 + d * math.sin(a) - 20 * t,
                        anchorX = 16, anchorY = 16, scale = 80 + 120 * t, rotation = 90 * t,
                        opacity = 80 * (1 - t) }
  end
  layers[#layers + 1] = { name = "smoke" .. (s + 1), source = puff, width = 32, height = 32, keys = keys }
end
-- Last, so it is drawn first, behind the smoke and the flash.
layers[#layers + 1] = { name = "fire", source = glow, width = 32, height = 32, additive = true, keys = ring }

return {
  sources = { glow, puff },
  compositions = {
    { loop = false, fps = 24, width = 192, height = 192, layers = layers },
  },
}
