-- The crypt yard's spawning grave: whole and cracked open.
return kit("level_objects").image("grave_spawn")
