-- A shadow fading out with a sigh.
return kit("voices").death{ pitch = 110, wave = "triangle", noise = 0.4, seed = 42 }
