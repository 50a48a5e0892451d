-- A fast zombie bursting.
return kit("voices").crash{ pitch = 80, seconds = 0.9, noise = 0.6, smooth = 0.2, seed = 52 }
