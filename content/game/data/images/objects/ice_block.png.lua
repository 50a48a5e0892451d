-- A block of ice that only fire breaks, three damage stages.
return kit("level_objects").image("ice_block")
