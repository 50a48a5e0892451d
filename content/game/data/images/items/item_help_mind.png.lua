-- The help picture of pickup 16, shown the first time it is taken.
return kit("level_objects").helpPicture(16)
