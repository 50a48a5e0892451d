-- A bookcase of three damage stages.
return kit("level_objects").image("bookcase")
