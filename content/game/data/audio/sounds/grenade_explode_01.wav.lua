-- A blast: a burst of noise that rumbles away.
return {
  seconds = 1.2,
  voices = {
    { wave = "noise", from = 1000, length = 1.15, attack = 0.003, decay = 0.4, sustain = 0.3, release = 0.6, gain = 0.9, smooth = 0.7, seed = 13 },
    { wave = "sine", from = 90, to = 35, length = 0.9, attack = 0.003, decay = 0.3, sustain = 0.4, release = 0.4, gain = 0.7 },
  },
}
