-- The ice golem breaking apart.
return kit("voices").crash{ pitch = 60, seconds = 1.6, noise = 0.6, smooth = 0.25, seed = 49 }
