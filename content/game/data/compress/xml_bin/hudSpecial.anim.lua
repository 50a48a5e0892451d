-- The special button: the item picture (source 2, which the game replaces by the picture of
-- the item picked up) over a ring from the HUD atlas. The game places the composition's
-- centre at about (789, 384), so a key at (147, 672) shows the button at (680, 672), right
-- of the weapon button. Compositions by the button's state:
--   1 ready (looping), 2 arriving (once), 3 used (once), 4 ready while pressed (looping).
local atlas = kit("hud_atlas")
local item = "game/data/images/hud/main/hud_special_clodhopper"
local X, Y = 147, 672

-- One composition: `scales` and `opacities` per frame for the item, the ring's opacity per frame.
local function composition(loop, fps, scales, opacities, ringOpacities)
  local itemKeys, ringKeys = {}, {}
  for f = 1, #scales do
    itemKeys[f] = { frame = f - 1, x = X, y = Y, scale = scales[f], opacity = opacities[f] }
    ringKeys[f] = { frame = f - 1, x = X, y = Y, scale = 100 + math.floor((scales[f] - 100) / 3),
                    opacity = ringOpacities[f] }
  end
  return { loop = loop, fps = fps, width = 512, height = 768,
           layers = {
             atlas.layer("item", 2, { 0, 0, 64, 64 }, itemKeys),
             atlas.layer("ring", 1, atlas.pieces.specialPlate, ringKeys),
           } }
end

local function rep(value, n)
  local t = {}
  for i = 1, n do t[i] = value end
  return t
end

return {
  sources = { atlas.path, item },
  compositions = {
    composition(true, 8, { 100, 102, 105, 107, 108, 107, 105, 102 }, rep(100, 8), rep(100, 8)),
    composition(false, 16, { 10, 40, 80, 115, 130, 120, 105, 100 }, { 10, 35, 60, 85, 100, 100, 100, 100 },
                { 0, 20, 45, 70, 90, 100, 100, 100 }),
    composition(false, 12, { 100, 115, 130, 145, 160, 170 }, { 100, 80, 60, 40, 20, 1 }, { 100, 80, 60, 40, 20, 1 }),
    composition(true, 8, { 110, 116, 120, 116 }, rep(100, 4), rep(100, 4)),
  },
}
