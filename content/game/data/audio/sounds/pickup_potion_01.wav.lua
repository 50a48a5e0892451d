-- A bubbling gulp that rises in pitch.
return {
  seconds = 0.6,
  voices = {
    { wave = "sine", from = 220, to = 880, length = 0.55, attack = 0.05, decay = 0.2, sustain = 0.6, release = 0.15, gain = 0.6 },
    { wave = "noise", from = 1000, length = 0.5, attack = 0.05, sustain = 0.5, release = 0.2, gain = 0.25, smooth = 0.9, seed = 3 },
  },
}
