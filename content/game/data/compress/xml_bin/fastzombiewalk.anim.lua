-- The fastzombie's walk, eight facings, from the character kit.
return kit("character").walk("fastzombie")
