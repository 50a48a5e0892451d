-- The skullcap picked up: a wavering, dreamy tone that rises and settles.
return {
  seconds = 0.8,
  voices = {
    { wave = "sine", from = 440, to = 660, length = 0.7, decay = 0.5, sustain = 0.3, release = 0.2, gain = 0.5 },
    { wave = "sine", from = 446, to = 670, length = 0.7, decay = 0.5, sustain = 0.3, release = 0.2, gain = 0.5 },
    { wave = "triangle", from = 1320, start = 0.35, length = 0.4, decay = 0.3, sustain = 0.1, release = 0.1, gain = 0.3 },
  },
}
