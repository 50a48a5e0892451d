-- The help picture of pickup 18, shown the first time it is taken.
return kit("level_objects").helpPicture(18)
