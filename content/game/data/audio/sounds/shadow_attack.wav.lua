-- A shadow's hiss, low and breathy.
return kit("voices").attack{ pitch = 120, wave = "triangle", noise = 0.4, smooth = 0.5, seed = 31 }
