-- The ice golem collapsing into snow, or rising from it.
return kit("voices").crash{ pitch = 50, seconds = 1.2, noise = 0.5, smooth = 0.8, seed = 54 }
