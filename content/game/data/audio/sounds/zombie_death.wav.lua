-- A falling moan that breaks into a gurgle.
return {
  seconds = 0.9,
  voices = {
    { wave = "saw", from = 200, to = 60, length = 0.8, attack = 0.02, decay = 0.3, sustain = 0.5, release = 0.3, gain = 0.5 },
    { wave = "noise", start = 0.3, length = 0.55, attack = 0.05, sustain = 0.5, release = 0.3, gain = 0.3, smooth = 0.9, seed = 22 },
  },
}
