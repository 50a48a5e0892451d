-- The ice golem's grinding roar.
return kit("voices").attack{ pitch = 70, wave = "saw", noise = 0.5, smooth = 0.4, seed = 34 }
