-- A three-note fanfare: C, E, G.
return {
  seconds = 0.9,
  voices = {
    { wave = "square", from = 523.25, start = 0.0, length = 0.2, decay = 0.1, sustain = 0.5, release = 0.05, gain = 0.25 },
    { wave = "square", from = 659.25, start = 0.18, length = 0.2, decay = 0.1, sustain = 0.5, release = 0.05, gain = 0.25 },
    { wave = "square", from = 783.99, start = 0.36, length = 0.5, decay = 0.2, sustain = 0.4, release = 0.25, gain = 0.25 },
    { wave = "sine", from = 1567.98, start = 0.36, length = 0.5, decay = 0.3, sustain = 0.2, release = 0.2, gain = 0.2 },
  },
}
