-- Clods of snow thrown up as ice rats are summoned.
return kit("voices").crash{ pitch = 110, seconds = 0.5, noise = 0.4, smooth = 0.7, seed = 55 }
