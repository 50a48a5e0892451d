-- The level props' pictures and animations: one 256 x 256 atlas of 64 x 64 cells (row 0
-- gravestone stages and the torch post, row 1 banner stages, row 2 ice statue stages, row 3
-- the spawn grave whole and broken and the exit door shut and open), and the animation of a
-- prop as one composition per cell, so a destructible's damage stage n shows cell n.
local M = {}

M.ATLAS = "game/data/images/levels/level_props"
M.HALO = "game/data/images/anim/demo_halo"
M.CELL = 64

M.cells = {
  gravestone = { { 0, 0 }, { 1, 0 }, { 2, 0 } },
  torch = { { 3, 0 } },
  banner = { { 0, 1 }, { 1, 1 }, { 2, 1 } },
  icestatue = { { 0, 2 }, { 1, 2 }, { 2, 2 } },
  spawn_grave = { { 0, 3 }, { 1, 3 } },
  exit_door = { { 2, 3 }, { 3, 3 } },
}

-- A still prop: one composition of one frame per cell, the picture standing on its base.
function M.anim(name)
  local comps = {}
  for _, cell in ipairs(M.cells[name]) do
    comps[#comps + 1] = {
      loop = true, fps = 10, width = M.CELL, height = M.CELL,
      layers = {
        { name = name, source = M.ATLAS, sourceX = cell[1] * M.CELL, sourceY = cell[2] * M.CELL,
          width = M.CELL, height = M.CELL,
          keys = { { frame = 0, x = 32, y = 0, anchorX = 32, anchorY = 56 } } },
      },
    }
  end
  return { sources = { M.ATLAS }, compositions = comps }
end

-- The torch: its post and a flickering additive flame above it, 8 frames at 10 per second.
function M.torch()
  local flame = {}
  for f = 0, 7 do
    local a = 2 * math.pi * f / 8
    flame[#flame + 1] = { frame = f, x = 32, y = -44, anchorX = 32, anchorY = 32, scale = 45 + 8 * math.sin(a * 3),
                          opacity = 80 + 15 * math.sin(a * 2) }
  end
  local cell = M.cells.torch[1]
  return {
    sources = { M.ATLAS, M.HALO },
    compositions = { {
      loop = true, fps = 10, width = M.CELL, height = M.CELL,
      layers = {
        { name = "flame", source = M.HALO, sourceX = 0, sourceY = 0, width = 64, height = 64, additive = true,
          keys = flame },
        { name = "post", source = M.ATLAS, sourceX = cell[1] * M.CELL, sourceY = cell[2] * M.CELL,
          width = M.CELL, height = M.CELL, keys = { { frame = 0, x = 32, y = 0, anchorX = 32, anchorY = 56 },
                                                     { frame = 7, x = 32, y = 0, anchorX = 32, anchorY = 56 } } },
      },
    } },
  }
end

return M
