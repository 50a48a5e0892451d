-- The glove picked up: a crackle of static and a bright electric chime.
return {
  seconds = 0.6,
  voices = {
    { wave = "noise", from = 5000, length = 0.25, decay = 0.2, sustain = 0.1, gain = 0.35, smooth = 0.1, seed = 31 },
    { wave = "square", from = 880, to = 1760, start = 0.1, length = 0.4, decay = 0.3, sustain = 0.15, release = 0.1, gain = 0.3 },
    { wave = "sine", from = 2637, start = 0.2, length = 0.35, decay = 0.3, sustain = 0.1, release = 0.05, gain = 0.4 },
  },
}
