-- A ghost's rising wail.
return kit("voices").attack{ pitch = 420, wave = "sine", noise = 0.1, smooth = 0.95, seed = 33 }
