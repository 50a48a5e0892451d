-- The shock rings of the specials. A ring file's composition 0 holds, on layer 10, one key
-- per frame whose scale is the ring's reach (25 world units at 100 %), which the weapon reads
-- as its damage radius frame by frame; layers 0 to 9 are the sparks thrown out with it. The
-- ring image is drawn here too, so its look and its reach come from one table.
local M = {}

M.frames = 12
-- The reach grows from 5 to 100 units.
M.startScale, M.endScale = 20, 400
M.radiusLayer = 10

function M.ringImage(colour)
  return {
    width = 64, height = 64,
    draw = function(c)
      c:ring(32, 32, 27, 7, c:radial(32, 32, 31, { colour[1], colour[2], colour[3], 40 }, { 255, 255, 255, 255 }))
      c:ring(32, 32, 29, 2, { 255, 255, 255, 200 })
    end,
  }
end

local function scaleAt(f)
  local t = f / (M.frames - 1)
  return M.startScale + (M.endScale - M.startScale) * math.sqrt(t)
end

-- The ring of `ringImage` with ten sparks of `sparkImage`, played once; optional `burst`
-- layers (built by the caller with the same frames) go in front of the sparks.
function M.ring(ringImage, sparkImage, burst)
  local layers = {}
  for s = 0, 9 do
    local a = s * 2 * math.pi / 10
    local keys = {}
    for f = 0, M.frames - 1 do
      local d = scaleAt(f) * 0.25
      keys[#keys + 1] = { frame = f, x = 64 + d * math.cos(a), y = 64 + d * math.sin(a), anchorX = 16, anchorY = 16,
                          scale = 60, opacity = 100 * (1 - f / M.frames) }
    end
    layers[#layers + 1] = { name = "spark" .. s, source = sparkImage, width = 32, height = 32, additive = true, keys = keys }
  end
  local ring = {}
  for f = 0, M.frames - 1 do
    ring[#ring + 1] = { frame = f, x = 64, y = 64, anchorX = 32, anchorY = 32, scale = scaleAt(f),
                        opacity = 100 * (1 - (f / M.frames) ^ 2) }
  end
  -- Layer 10 (the eleventh): the reach.
  layers[#layers + 1] = { name = "ring", source = ringImage, width = 64, height = 64, additive = true, keys = ring }
  for _, l in ipairs(burst or {}) do layers[#layers + 1] = l end
  return {
    sources = { ringImage, sparkImage },
    compositions = { { loop = false, fps = 24, width = 128, height = 128, layers = layers } },
  }
end

-- A burst of `image` that swells and fades over the ring's frames.
function M.burst(name, image, size)
  local keys = {}
  for f = 0, M.frames - 1 do
    local t = f / (M.frames - 1)
    keys[#keys + 1] = { frame = f, x = 64, y = 64, anchorX = size / 2, anchorY = size / 2, scale = 80 + 220 * t,
                        opacity = 100 * (1 - t) }
  end
  return { name = name, source = image, width = size, height = size, additive = true, keys = keys }
end

return M
