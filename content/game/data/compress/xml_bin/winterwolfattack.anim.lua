-- The winterwolf's attack, eight facings, from the character kit.
return kit("character").attack("winterwolf")
