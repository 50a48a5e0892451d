-- A rat's last squeak.
return kit("voices").death{ pitch = 1000, fall = 0.6, wave = "square", seconds = 0.4, noise = 0.1, seed = 44 }
