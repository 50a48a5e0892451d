-- The shadow's death, eight facings, from the character kit.
return kit("character").death("shadow")
