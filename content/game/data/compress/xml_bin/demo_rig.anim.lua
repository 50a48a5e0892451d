-- A parent-child rig: a pure parent "body" (it draws nothing) carries a head, a torso and an
-- upper arm, and the upper arm carries a forearm. Each child is placed from its parent's centre and
-- turns with it. Anchors are image pixels: the arm pieces turn about their joint at the
-- left end of the limb region, the head about the middle of its chin. Composition 1 idles (a slow bob), composition 2 waves. Every layer is keyed
-- at the same frames, since a child reads its parent's key at its own key index.
local atlas = "game/data/images/anim/demo_atlas"

local function rig(frames, bob, shoulder, elbow)
  local body, head, torso, upper, fore = {}, {}, {}, {}, {}
  for f = 0, frames - 1 do
    local a = 2 * math.pi * f / frames
    body[#body + 1] = { frame = f, x = 64, y = 70 + bob * math.sin(a), anchorX = 24, anchorY = 24,
                        rotation = bob * 0.5 * math.sin(a) }
    head[#head + 1] = { frame = f, x = 24, y = 4, anchorX = 92, anchorY = 38 }
    torso[#torso + 1] = { frame = f, x = 24, y = 24, anchorX = 116, anchorY = 36 }
    upper[#upper + 1] = { frame = f, x = 36, y = 18, anchorX = 38, anchorY = 22,
                          rotation = shoulder(a) }
    fore[#fore + 1] = { frame = f, x = 60, y = 6, anchorX = 38, anchorY = 22, rotation = elbow(a) }
  end
  return {
    { name = "body", width = 48, height = 48, keys = body },
    { name = "head", source = atlas, parent = "body", sourceX = 80, sourceY = 16, width = 24, height = 24,
      keys = head },
    { name = "upperArm", source = atlas, parent = "body", sourceX = 32, sourceY = 16, width = 48, height = 12,
      keys = upper },
    { name = "forearm", source = atlas, parent = "upperArm", sourceX = 32, sourceY = 16, width = 48, height = 12,
      keys = fore },
    -- Last, so it is drawn first, behind the rest.
    { name = "torso", source = atlas, parent = "body", sourceX = 104, sourceY = 16, width = 24, height = 40,
      keys = torso },
  }
end

return {
  sources = { atlas },
  compositions = {
    { loop = true, fps = 10, width = 128, height = 128,
      layers = rig(20, 3, function(a) return 60 end, function(a) return 20 end) },
    { loop = true, fps = 15, width = 128, height = 128,
      layers = rig(12, 1, function(a) return -40 + 25 * math.sin(a) end,
                          function(a) return -50 + 40 * math.sin(a) end) },
  },
}
