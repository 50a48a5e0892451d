-- The items lying in the level: composition id shows pickup id, bobbing.
return kit("level_objects").itemsAnimation()
