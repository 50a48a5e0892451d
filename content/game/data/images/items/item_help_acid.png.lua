-- The help picture of pickup 4, shown the first time it is taken.
return kit("level_objects").helpPicture(4)
