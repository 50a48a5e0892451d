-- The exit door: shut and open.
return kit("level_objects").image("exit_door")
