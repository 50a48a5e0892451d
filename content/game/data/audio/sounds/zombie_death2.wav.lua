-- A zombie's second groan, lower than the first.
return kit("voices").death{ pitch = 120, fall = 0.5, noise = 0.35, seed = 50 }
