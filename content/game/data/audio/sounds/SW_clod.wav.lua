-- The clodhopper's stamp: a deep thump that falls away under a rolling burst of rubble.
return {
  seconds = 1.1,
  voices = {
    { wave = "sine", from = 110, to = 32, length = 0.9, decay = 0.5, sustain = 0.3, release = 0.2, gain = 0.9 },
    { wave = "noise", from = 900, length = 0.7, decay = 0.4, sustain = 0.25, release = 0.3, gain = 0.5, smooth = 0.8, seed = 11 },
    { wave = "square", from = 55, to = 40, length = 0.25, decay = 0.15, sustain = 0.1, gain = 0.25 },
  },
}
