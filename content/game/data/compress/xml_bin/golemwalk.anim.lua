-- The golem's walk, eight facings, from the character kit.
return kit("character").walk("golem")
