-- The werewolf den, run by "werewolf_spawnpoint05.lua": 1 standing, 2 torn (the set-ups),
-- 3 its collapse (played once, the composition before the rubble's) and 4 the rubble.
-- Composition 0 stands too, for a set-up that asks for it.
return kit("level_objects").animation("werewolf_den", {
  { cell = 0 }, { cell = 1 }, { cell = 2, sway = 2 }, { cell = 3, once = true, fall = true, frames = 8, fps = 10 },
  { cell = 4 },
})
