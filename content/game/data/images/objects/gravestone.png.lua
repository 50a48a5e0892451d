-- A gravestone of three damage stages.
return kit("level_objects").image("gravestone")
