-- A short dull thud.
return {
  seconds = 0.15,
  voices = {
    { wave = "sine", from = 160, to = 60, length = 0.14, decay = 0.08, sustain = 0.2, release = 0.04, gain = 0.8 },
    { wave = "noise", from = 1000, length = 0.05, decay = 0.03, sustain = 0.1, gain = 0.4, smooth = 0.6, seed = 2 },
  },
}
