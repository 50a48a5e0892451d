-- The rat's attack, eight facings, from the character kit.
return kit("character").attack("rat")
