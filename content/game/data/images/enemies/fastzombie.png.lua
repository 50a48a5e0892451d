-- The fastzombie's sheet (body, limb and head) in its palette, from the character kit.
return kit("character").sheet("fastzombie")
