-- The help picture of pickup 6, shown the first time it is taken.
return kit("level_objects").helpPicture(6)
