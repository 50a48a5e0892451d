-- The winter's dialog stone: compositions 0 to 7 glow until the player comes near;
-- composition k + 8 puts the rune out, its glow fading from the stone, played once, before
-- the dialog's ending.
local plan = {}
for k = 0, 7 do plan[#plan + 1] = { cell = 0, sway = 2 } end
for k = 0, 7 do plan[#plan + 1] = { cell = 1, from = 0, once = true, frames = 6, fps = 12 } end
return kit("level_objects").animation("ice_shrine", plan)
