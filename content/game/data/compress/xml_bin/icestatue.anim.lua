-- The icestatue: composition s shows damage stage s.
return kit("level_objects").stagedProp("icestatue")
