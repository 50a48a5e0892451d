-- The ice block: composition s shows damage stage s.
return kit("level_objects").stagedProp("ice_block")
