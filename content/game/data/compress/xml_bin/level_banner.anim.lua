-- The banner prop's animation: one composition per picture of the level props' atlas.
return kit("level_props").anim("banner")
