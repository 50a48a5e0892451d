-- The dialog book: compositions 0 to 7 lie open, breathing, until the player comes near;
-- composition k + 8 closes it, the pages folding shut into the cover, played once, before
-- the dialog's ending.
local plan = {}
for k = 0, 7 do plan[#plan + 1] = { cell = 0, sway = 3 } end
for k = 0, 7 do plan[#plan + 1] = { cell = 1, from = 0, fold = true, once = true, frames = 6, fps = 12 } end
return kit("level_objects").animation("book", plan)
