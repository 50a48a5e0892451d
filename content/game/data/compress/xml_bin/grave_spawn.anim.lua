-- The crypt yard's spawning grave, one composition per set-up of its script: 0 whole
-- (zombies), 1 cracked open (ghouls).
return kit("level_objects").animation("grave_spawn", { { cell = 0 }, { cell = 1, sway = 2 } })
