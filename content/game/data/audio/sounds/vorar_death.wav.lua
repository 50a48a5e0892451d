-- A great beast's falling bellow.
return kit("voices").death{ pitch = 90, fall = 0.4, seconds = 1.4, noise = 0.35, seed = 45 }
