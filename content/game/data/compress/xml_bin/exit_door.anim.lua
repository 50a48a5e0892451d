-- The exit door: composition 0 shut (the level not yet cleared), 1 open.
return kit("level_objects").animation("exit_door", { { cell = 0 }, { cell = 1, sway = 2 } })
