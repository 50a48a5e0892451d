-- The icerat's walk, eight facings, from the character kit.
return kit("character").walk("icerat")
