-- The help picture of pickup 7, shown the first time it is taken.
return kit("level_objects").helpPicture(7)
