-- The help picture of pickup 3, shown the first time it is taken.
return kit("level_objects").helpPicture(3)
