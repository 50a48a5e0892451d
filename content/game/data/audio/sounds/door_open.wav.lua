-- A creaking hinge and a soft bump.
return {
  seconds = 0.9,
  voices = {
    { wave = "saw", from = 300, to = 520, length = 0.6, attack = 0.05, decay = 0.2, sustain = 0.4, release = 0.2, gain = 0.25 },
    { wave = "sine", from = 110, to = 60, start = 0.65, length = 0.2, decay = 0.1, sustain = 0.2, release = 0.05, gain = 0.6 },
  },
}
