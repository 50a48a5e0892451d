-- A spawn point crumbles: a heavy thud, stone grinding down and a fading hiss of what lived in it.
return {
  seconds = 1.0,
  voices = {
    { wave = "sine", from = 90, to = 30, length = 0.6, decay = 0.4, sustain = 0.2, release = 0.2, gain = 0.9 },
    { wave = "noise", from = 700, length = 0.9, decay = 0.6, sustain = 0.2, release = 0.3, gain = 0.5, smooth = 0.85, seed = 23 },
    { wave = "noise", from = 3000, start = 0.2, length = 0.7, decay = 0.5, sustain = 0.05, release = 0.2, gain = 0.2, smooth = 0.3, seed = 29 },
  },
}
