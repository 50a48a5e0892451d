-- An electric charge-up and a sharp zap.
return {
  seconds = 0.35,
  voices = {
    { wave = "square", from = 300, to = 2400, length = 0.12, attack = 0.01, sustain = 0.5, release = 0.02, gain = 0.25 },
    { wave = "saw", from = 1800, to = 200, start = 0.1, length = 0.22, decay = 0.1, sustain = 0.3, release = 0.08, gain = 0.4 },
    { wave = "noise", start = 0.1, length = 0.1, decay = 0.05, sustain = 0.2, gain = 0.3, seed = 23 },
  },
}
