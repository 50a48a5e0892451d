-- The glove's lightning: a sharp crack, then a buzzing crackle that dies away.
return {
  seconds = 0.8,
  voices = {
    { wave = "noise", from = 6000, length = 0.08, decay = 0.05, sustain = 0.3, gain = 0.8, seed = 5 },
    { wave = "square", from = 120, to = 90, start = 0.03, length = 0.6, decay = 0.2, sustain = 0.4, release = 0.2, gain = 0.3 },
    { wave = "noise", from = 3000, start = 0.05, length = 0.6, decay = 0.3, sustain = 0.3, release = 0.2, gain = 0.35, smooth = 0.3, seed = 9 },
  },
}
