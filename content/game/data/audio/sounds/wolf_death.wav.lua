-- A howl cut short.
return {
  seconds = 0.8,
  voices = {
    { wave = "triangle", from = 520, to = 260, length = 0.7, attack = 0.05, decay = 0.2, sustain = 0.7, release = 0.3, gain = 0.5 },
    { wave = "sine", from = 1040, to = 520, length = 0.6, attack = 0.05, decay = 0.2, sustain = 0.3, release = 0.3, gain = 0.15 },
  },
}
