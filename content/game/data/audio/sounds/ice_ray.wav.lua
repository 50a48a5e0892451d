-- A shimmering, glassy hum.
return {
  seconds = 0.7,
  voices = {
    { wave = "sine", from = 1760, to = 1980, length = 0.7, attack = 0.05, sustain = 0.7, release = 0.2, gain = 0.3 },
    { wave = "sine", from = 2637, to = 2349, length = 0.7, attack = 0.08, sustain = 0.5, release = 0.2, gain = 0.2 },
    { wave = "triangle", from = 880, length = 0.7, attack = 0.05, sustain = 0.5, release = 0.2, gain = 0.2 },
  },
}
