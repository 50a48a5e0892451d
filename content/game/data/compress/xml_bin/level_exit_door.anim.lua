-- The exit door prop's animation: one composition per picture of the level props' atlas.
return kit("level_props").anim("exit_door")
