-- A shot glancing off a wall: a sharp click and a thin falling whine.
return {
  seconds = 0.4,
  voices = {
    { wave = "noise", from = 1000, length = 0.03, decay = 0.02, sustain = 0.1, gain = 0.6, seed = 11 },
    { wave = "sine", from = 2600, to = 900, start = 0.01, length = 0.35, decay = 0.1, sustain = 0.5, release = 0.15, gain = 0.35 },
  },
}
