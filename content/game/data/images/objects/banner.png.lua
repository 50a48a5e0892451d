-- A hanging banner of three damage stages.
return kit("level_objects").image("banner")
