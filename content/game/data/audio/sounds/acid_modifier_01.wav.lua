-- A fizzing hiss: the acid modifier.
return {
  seconds = 0.6,
  voices = {
    { wave = "noise", length = 0.55, attack = 0.02, decay = 0.2, sustain = 0.5, release = 0.2, gain = 0.5, smooth = 0.1, seed = 28 },
    { wave = "triangle", from = 600, to = 300, length = 0.4, decay = 0.2, sustain = 0.3, release = 0.1, gain = 0.25 },
  },
}
