-- An ice statue of three damage stages.
return kit("level_objects").image("icestatue")
