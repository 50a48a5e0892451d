-- The clodhopper boots picked up: two low stamps and a rising chime.
return {
  seconds = 0.7,
  voices = {
    { wave = "sine", from = 120, to = 60, length = 0.15, decay = 0.1, sustain = 0.2, gain = 0.8 },
    { wave = "sine", from = 120, to = 60, start = 0.18, length = 0.15, decay = 0.1, sustain = 0.2, gain = 0.8 },
    { wave = "triangle", from = 660, to = 1320, start = 0.3, length = 0.4, decay = 0.3, sustain = 0.2, release = 0.1, gain = 0.5 },
  },
}
