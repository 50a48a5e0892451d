-- A fortune-telling machine smashed: glass, springs and a thump.
return kit("voices").crash{ pitch = 140, seconds = 1.0, noise = 0.5, smooth = 0.1, seed = 51 }
