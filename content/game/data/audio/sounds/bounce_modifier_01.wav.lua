-- A springy boing: the bounce modifier.
return {
  seconds = 0.5,
  voices = {
    { wave = "sine", from = 200, to = 800, length = 0.15, decay = 0.05, sustain = 0.7, gain = 0.5 },
    { wave = "sine", from = 800, to = 300, start = 0.15, length = 0.3, decay = 0.1, sustain = 0.5, release = 0.1, gain = 0.5 },
  },
}
