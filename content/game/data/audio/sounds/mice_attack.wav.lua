-- A rat's squeak and bite.
return kit("voices").attack{ pitch = 900, wave = "square", noise = 0.15, seed = 32 }
