-- A rising arpeggio that ends on a held chord.
return {
  seconds = 1.4,
  voices = {
    { wave = "triangle", from = 392.00, start = 0.00, length = 0.18, release = 0.05, gain = 0.4 },
    { wave = "triangle", from = 523.25, start = 0.15, length = 0.18, release = 0.05, gain = 0.4 },
    { wave = "triangle", from = 659.25, start = 0.30, length = 0.18, release = 0.05, gain = 0.4 },
    { wave = "triangle", from = 783.99, start = 0.45, length = 0.9, decay = 0.3, sustain = 0.6, release = 0.4, gain = 0.4 },
    { wave = "sine", from = 523.25, start = 0.45, length = 0.9, decay = 0.3, sustain = 0.6, release = 0.4, gain = 0.3 },
  },
}
