-- A metallic double click and a rising chirp: a gun picked up.
return {
  seconds = 0.35,
  voices = {
    { wave = "noise", from = 1000, start = 0.00, length = 0.03, decay = 0.02, sustain = 0.1, gain = 0.7, seed = 7 },
    { wave = "noise", from = 1000, start = 0.07, length = 0.03, decay = 0.02, sustain = 0.1, gain = 0.7, seed = 9 },
    { wave = "square", from = 440, to = 1320, start = 0.12, length = 0.2, decay = 0.1, sustain = 0.4, release = 0.08, gain = 0.3 },
  },
}
