-- The level props that are not level objects: the torch, a post (the 64 x 64 picture
-- "game/data/images/levels/torch_post") with a flickering additive flame above it.
local M = {}

M.POST = "game/data/images/levels/torch_post"
M.HALO = "game/data/images/anim/demo_halo"

-- The torch: 8 frames at 10 per second, looping. The game centres the 64 x 64 box on the
-- torch's place, so the post's foot (its image's (32, 56)) is keyed at the box's centre.
function M.torch()
  local flame = {}
  for f = 0, 7 do
    local a = 2 * math.pi * f / 8
    flame[#flame + 1] = { frame = f, x = 32, y = -12, anchorX = 32, anchorY = 32, scale = 45 + 8 * math.sin(a * 3),
                          opacity = 80 + 15 * math.sin(a * 2) }
  end
  local still = { frame = 0, x = 32, y = 32, anchorX = 32, anchorY = 56 }
  local last = { frame = 7, x = 32, y = 32, anchorX = 32, anchorY = 56 }
  return {
    sources = { M.POST, M.HALO },
    compositions = { {
      loop = true, fps = 10, width = 64, height = 64,
      layers = {
        { name = "flame", source = M.HALO, sourceX = 0, sourceY = 0, width = 64, height = 64, additive = true,
          keys = flame },
        { name = "post", source = M.POST, sourceX = 0, sourceY = 0, width = 64, height = 64, keys = { still, last } },
      },
    } },
  }
end

return M
