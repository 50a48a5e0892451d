-- The player's figure as the animation files read it: every file holds sixteen compositions,
-- one per facing direction, so the player can turn its upper body to the aim and its legs to
-- the movement. Composition r faces the world direction of the row tables: r = 8 along -X,
-- r = 0 along +X, 9..15 on one side and 7..1 on the other, 22.5 degrees apart.
--
-- Parts are drawn from one atlas per character (M.atlas draws it) and one shared atlas of
-- the six guns (M.weaponAtlas). A composition is 200 x 200; the body stands at (100, 125),
-- the point the muzzle offset is measured from and the one the game puts on the player's
-- position, so a fire or idle animation keeps the muzzle in the first key of its layer 0. The
-- parts are placed from M.standY, 8 pixels higher, where the boots' 8 pixels below the legs'
-- middle end on (100, 125): the hero's feet on his position, as the enemies' on theirs.
local M = {}

M.directions = 16
M.size = 200
M.cx, M.cy = 100, 125
M.standY = M.cy - 8
M.weaponAtlasName = "game/data/images/characters/player_weapons"

-- Each character's palette: coat, trim, skin, hair, boots. The heroes are the brightest
-- things on screen, outlined dark.
M.characters = {
  mainchar = { coat = { 214, 64, 48 }, trim = { 255, 214, 90 }, skin = { 250, 214, 178 },
               hair = { 92, 58, 34 }, boots = { 70, 50, 40 } },
  mariewinter = { coat = { 70, 150, 235 }, trim = { 240, 250, 255 }, skin = { 252, 222, 196 },
                  hair = { 250, 226, 140 }, boots = { 90, 70, 110 } },
}

-- The guns by weapon slot: file name, barrel length (pixels), colours, and the atlas cell.
M.guns = {
  { file = "crossbow", length = 30, body = { 150, 100, 60 }, metal = { 200, 200, 210 } },
  { file = "coilgun", length = 34, body = { 90, 110, 140 }, metal = { 120, 220, 255 } },
  { file = "machinegun", length = 40, body = { 70, 70, 80 }, metal = { 210, 170, 90 } },
  { file = "launcher", length = 36, body = { 80, 120, 60 }, metal = { 180, 180, 160 } },
  { file = "flamethrower", length = 38, body = { 170, 60, 40 }, metal = { 255, 170, 60 } },
  { file = "icegun", length = 38, body = { 170, 210, 240 }, metal = { 240, 255, 255 } },
}

local outline = { 30, 20, 30, 255 }

function M.atlasName(character) return "game/data/images/characters/" .. character end

-- The world direction of composition r, as screen offsets (sx, sy) of a unit step.
function M.facing(r)
  local a, side
  if r >= 8 then a, side = (r - 8) * 22.5, -1 else a, side = (8 - r) * 22.5, 1 end
  local rad = math.rad(a)
  local x, z = -math.cos(rad), side * math.sin(rad)
  -- The isometric camera: x and z turned 45 degrees, depth flattened to half.
  return (x - z) * 0.7071, (x + z) * 0.3536
end

-- The character atlas: four 32 x 32 cells side by side, at x 0 (head), 32 (torso), 64 (arm,
-- its shoulder at the left end) and 96 (leg). A key's anchor is a point of the atlas in its
-- own pixels, so each part names the point of its cell through cellAnchor.
M.cells = { head = 0, torso = 32, arm = 64, leg = 96 }

-- Key fields with the anchor at the point (x, y) of cell `part`, in atlas pixels.
local function cellAnchor(part, x, y, fields)
  local out = { anchorX = M.cells[part] + x, anchorY = y }
  for name, v in pairs(fields or {}) do out[name] = v end
  return out
end

-- The layer showing cell `part` of `atlas`.
local function cellLayer(name, atlas, part, keys)
  return { name = name, source = atlas, sourceX = M.cells[part], sourceY = 0, width = 32, height = 32, keys = keys }
end

function M.atlas(character)
  local p = M.characters[character]
  return {
    width = 128, height = 32,
    draw = function(c)
      c:circle(16, 16, 12, outline)
      c:circle(16, 16, 10.5, p.skin)
      c:circle(16, 10, 9, p.hair)
      c:circle(16, 18, 7.5, p.skin)
      c:rect(33, 2, 30, 28, outline)
      c:rect(35, 4, 26, 24, c:linear(35, 4, 61, 28, p.coat, { p.coat[1] * 0.6, p.coat[2] * 0.6, p.coat[3] * 0.6 }))
      c:rect(46, 4, 4, 24, p.trim)
      -- The arm's round ends stay a pixel inside its cell, so no part of it shows at the
      -- edge of the leg drawn from the cell beside it.
      c:line(68, 16, 90, 16, 9, outline)
      c:line(69, 16, 90, 16, 6, p.coat)
      c:circle(90, 16, 4, p.skin)
      c:rect(106, 2, 12, 28, outline)
      c:rect(108, 4, 8, 20, { 60, 55, 70 })
      c:rect(107, 22, 10, 7, p.boots)
    end,
  }
end

-- The gun atlas: one 48 x 16 cell per gun down the left column, the gun of slot s at y
-- (s - 1) * 16 with its muzzle at the cell's point (46, 8), and the 16 x 16 flash at (48, 96).
function M.gunCell(slot) return { x = 0, y = (slot - 1) * 16, width = 48, height = 16, muzzleX = 46, muzzleY = 8 } end
M.flashCell = { x = 48, y = 96, width = 16, height = 16 }

function M.weaponAtlas()
  local F = M.flashCell
  return {
    width = 64, height = 128,
    draw = function(c)
      for i, g in ipairs(M.guns) do
        local y = M.gunCell(i).y
        c:rect(2, y + 4, 44, 8, outline)
        c:rect(4, y + 5, 24, 6, g.body)
        c:rect(28, y + 6, 18, 4, g.metal)
        c:rect(8, y + 10, 6, 5, outline)
      end
      local fx, fy = F.x + F.width / 2, F.y + F.height / 2
      c:circle(fx, fy, 7, c:radial(fx, fy, 7, { 255, 250, 200, 255 }, { 255, 160, 40, 0 }))
    end,
  }
end

local function key(frame, x, y, fields)
  local k = { frame = frame, x = x, y = y }
  for name, v in pairs(fields or {}) do k[name] = v end
  return k
end

local function compositions(build)
  local out = {}
  for r = 0, M.directions - 1 do out[#out + 1] = build(r, M.facing(r)) end
  return out
end

-- Depth. The game draws an animation's layers last to first, each one step nearer the camera
-- than the one drawn before, and starts again at every animation; the figure is its legs, its
-- upper body and the gun, drawn in that order, and the gun (layer 0 of its file) lies at step
-- 0, or 1 while the flash shows. A key's z moves a layer 100 x z x its layer index steps away
-- from the camera, so the upper body places its torso and arm, and the legs theirs, by z:
-- the key z that puts layer `index`, drawn after `before` others of its file, `steps` steps
-- behind step 0.
local function behind(index, before, steps) return -(steps + before) / (100 * index) end

-- The upper body: torso, head and the arm toward the facing; a slow bob over 8 frames.
-- `heavy` holds the arm lower and closer, as for the heavier guns. An arm towards the camera
-- lies in front of the torso and the gun in front of the arm (the torso a step behind the
-- gun, the arm half a step); an arm that points away goes behind the torso with the gun,
-- the torso then in front of the gun even while the flash shows. The head is in front of all.
function M.upperBody(character, heavy)
  local atlas = M.atlasName(character)
  local reach = heavy and 10 or 16
  return {
    sources = { atlas },
    compositions = compositions(function(r, sx, sy)
      local front = sy > 0
      -- Layers head, arm, torso towards the camera, head, torso, arm away from it; drawn
      -- last to first, so the torso first towards the camera and the arm first away from it.
      local torsoZ = front and behind(2, 0, 1) or behind(1, 1, -1.5)
      local armZ = front and behind(1, 1, 0.5) or 0
      local torso, head, arm = {}, {}, {}
      local turn = math.deg(math.atan2(sy, sx))
      for f = 0, 7 do
        local bob = math.sin(f / 8 * 2 * math.pi)
        torso[#torso + 1] = key(f, M.cx, M.standY - 30 + bob, cellAnchor("torso", 16, 16, { z = torsoZ }))
        head[#head + 1] = key(f, M.cx + sx * 2, M.standY - 58 + bob, cellAnchor("head", 16, 16))
        arm[#arm + 1] = key(f, M.cx + sx * reach, M.standY - 34 + sy * reach + bob,
                            cellAnchor("arm", 0, 16, { rotation = turn, scaleX = heavy and 80 or 100, z = armZ }))
      end
      local layers = {
        cellLayer("head", atlas, "head", head),
        cellLayer("arm", atlas, "arm", arm),
        cellLayer("torso", atlas, "torso", torso),
      }
      if not front then layers[2], layers[3] = layers[3], layers[2] end
      return { loop = true, fps = 8, width = M.size, height = M.size, layers = layers }
    end),
  }
end

-- The legs: two legs swinging along the facing, 8 frames a stride, behind the torso so that
-- the coat covers their tops. Layer 0 is a pure parent that only carries the frames, so that
-- both legs can be set back by their key z (layer 0 cannot be).
function M.legs(character)
  local atlas = M.atlasName(character)
  return {
    sources = { atlas },
    compositions = compositions(function(r, sx, sy)
      local stride, left, right = {}, {}, {}
      for f = 0, 7 do
        local swing = math.sin(f / 8 * 2 * math.pi) * 8
        stride[#stride + 1] = key(f, M.cx, M.standY)
        left[#left + 1] = key(f, M.cx - 5 + sx * swing, M.standY - 6 + sy * swing,
                              cellAnchor("leg", 16, 16, { z = behind(1, 1, 1.5) }))
        right[#right + 1] = key(f, M.cx + 5 - sx * swing, M.standY - 6 - sy * swing,
                               cellAnchor("leg", 16, 16, { z = behind(2, 0, 2) }))
      end
      return { loop = true, fps = 12, width = M.size, height = M.size, layers = {
        { name = "stride", width = 4, height = 4, keys = stride },
        cellLayer("legLeft", atlas, "leg", left),
        cellLayer("legRight", atlas, "leg", right),
      } }
    end),
  }
end

-- The death: the whole figure (head, torso and legs) tips over about a point just above its
-- feet, away from its facing, as one piece, and fades; played once. A layer turned by
-- `rotation` degrees turns its offsets from the pivot the same way.
function M.death(character)
  local atlas = M.atlasName(character)
  local px, py = M.cx, M.standY - 10
  return {
    sources = { atlas },
    compositions = compositions(function(r, sx, sy)
      local parts = { head = {}, body = {}, legLeft = {}, legRight = {} }
      local offsets = { head = { sx * 2, -48 }, body = { 0, -20 }, legLeft = { -5, 4 }, legRight = { 5, 4 } }
      local cells = { head = "head", body = "torso", legLeft = "leg", legRight = "leg" }
      local frames = 14
      for f = 0, frames - 1 do
        local t = f / (frames - 1)
        local fall = 90 * math.min(1, t * 1.6) * (sx >= 0 and -1 or 1)
        local opacity = 100 * (1 - math.max(0, t - 0.6) / 0.4)
        local c, s = math.cos(math.rad(fall)), math.sin(math.rad(fall))
        for name, o in pairs(offsets) do
          local keys = parts[name]
          keys[#keys + 1] = key(f, px + c * o[1] - s * o[2], py + s * o[1] + c * o[2],
                                cellAnchor(cells[name], 16, 16, { rotation = fall, opacity = opacity }))
        end
      end
      return { loop = false, fps = 14, width = M.size, height = M.size, layers = {
        cellLayer("head", atlas, "head", parts.head),
        cellLayer("body", atlas, "torso", parts.body),
        cellLayer("legLeft", atlas, "leg", parts.legLeft),
        cellLayer("legRight", atlas, "leg", parts.legRight),
      } }
    end),
  }
end

-- A gun in the hands, layer 0 the gun itself keyed at its muzzle. `firing` adds the recoil
-- and the flash and plays once.
function M.weapon(slot, firing)
  local g = M.guns[slot]
  local cell, F = M.gunCell(slot), M.flashCell
  local frames = firing and 6 or 8
  return {
    sources = { M.weaponAtlasName },
    compositions = compositions(function(r, sx, sy)
      local gun, flash = {}, {}
      local turn = math.deg(math.atan2(sy, sx))
      local len = math.sqrt(sx * sx + sy * sy)
      local ux, uy = sx / len, sy / len
      for f = 0, frames - 1 do
        local kick = firing and (f < 2 and -4 * (2 - f) or 0) or math.sin(f / frames * 2 * math.pi)
        local reach = 14 + g.length + kick
        -- The muzzle: the gun's anchor is its muzzle point in the atlas, so the key is the
        -- muzzle point in the composition; the flash is anchored at its own centre.
        gun[#gun + 1] = key(f, M.cx + ux * reach, M.standY - 34 + uy * reach,
                            { anchorX = cell.x + cell.muzzleX, anchorY = cell.y + cell.muzzleY, rotation = turn })
        flash[#flash + 1] = key(f, M.cx + ux * (reach + 6), M.standY - 34 + uy * (reach + 6),
                                { anchorX = F.x + F.width / 2, anchorY = F.y + F.height / 2, scale = 140 - 20 * f,
                                  opacity = firing and (f < 3 and 100 or 0) or 0 })
      end
      local layers = {
        { name = "gun", source = M.weaponAtlasName, sourceX = cell.x, sourceY = cell.y, width = cell.width,
          height = cell.height, keys = gun },
      }
      -- Behind the gun, so layer 0 stays the muzzle.
      if firing then
        layers[2] = { name = "flash", source = M.weaponAtlasName, sourceX = F.x, sourceY = F.y, width = F.width,
                      height = F.height, additive = true, keys = flash }
      end
      return { loop = not firing, fps = firing and 20 or 8, width = M.size, height = M.size, layers = layers }
    end),
  }
end

return M
