-- An ice ghoul cracking as it falls.
return kit("voices").death{ pitch = 260, fall = 0.5, noise = 0.5, smooth = 0.3, seed = 47 }
