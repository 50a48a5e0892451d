-- A ghoul's gurgling collapse.
return kit("voices").death{ pitch = 150, fall = 0.35, noise = 0.35, smooth = 0.6, seed = 43 }
