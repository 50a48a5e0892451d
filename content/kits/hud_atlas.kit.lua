-- The HUD atlas's layout, shared by the atlas image and the two HUD animations. The game
-- cuts the widget pictures by these rectangles (x, y, width, height), so they must stay
-- where they are; the frame and special-button pieces are free to move.
local M = {}

M.path = "game/data/images/hud/main/hud_atlas"
M.size = 512

M.widgets = {
  radarDot = { 313, 30, 2, 2 },       -- plain white, tinted per target
  stickKnob = { 0, 130, 64, 62 },     -- a ringed knob
  meterBar = { 175, 165, 189, 8 },    -- the health bar
  pauseButton = { 124, 144, 32, 32 }, -- two bars on a plate
  flash = { 0, 193, 240, 160 },       -- a vignette, clear in the middle (drawn every frame)
  weaponArrow = { 0, 476, 24, 36 },   -- a curved arrow
  weaponStrips = { 372, 320, 140, 192 }, -- six rows of 32, row 0 at the bottom (see the image)
}

M.pieces = {
  radarDisc = { 400, 0, 96, 96 },     -- the radar's backdrop (frame animation)
  meterFrame = { 0, 96, 272, 24 },    -- the plate under the health bar (frame animation)
  specialPlate = { 160, 0, 64, 64 },  -- the ring under the special item (special button)
}

-- A layer record for rectangle r placed with its centre on the key position.
function M.layer(name, source, r, keys)
  for _, k in ipairs(keys) do
    k.anchorX = r[1] + r[3] / 2
    k.anchorY = r[2] + r[4] / 2
  end
  return { name = name, source = source, sourceX = r[1], sourceY = r[2], width = r[3], height = r[4], keys = keys }
end

return M
