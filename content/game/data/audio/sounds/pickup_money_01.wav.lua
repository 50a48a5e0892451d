-- Two bright coin chimes.
return {
  seconds = 0.45,
  voices = {
    { wave = "sine", from = 1568, start = 0.0, length = 0.18, decay = 0.15, sustain = 0.2, release = 0.05, gain = 0.6 },
    { wave = "triangle", from = 2093, start = 0.08, length = 0.35, decay = 0.25, sustain = 0.1, release = 0.1, gain = 0.6 },
  },
}
