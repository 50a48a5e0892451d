-- A ghost's wail thinning to nothing.
return kit("voices").death{ pitch = 500, wave = "sine", fall = 0.3, seconds = 1.2, noise = 0.1, seed = 48 }
