-- A string's twang and the whoosh of a bolt.
return {
  seconds = 0.3,
  voices = {
    { wave = "triangle", from = 330, to = 160, length = 0.18, decay = 0.1, sustain = 0.3, release = 0.05, gain = 0.6 },
    { wave = "noise", from = 1000, start = 0.02, length = 0.25, attack = 0.02, decay = 0.1, sustain = 0.3, release = 0.1, gain = 0.4, smooth = 0.5, seed = 5 },
  },
}
