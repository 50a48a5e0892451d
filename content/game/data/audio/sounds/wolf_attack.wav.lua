-- A snarl: rough low noise under a falling growl.
return {
  seconds = 0.7,
  voices = {
    { wave = "saw", from = 180, to = 90, length = 0.65, attack = 0.03, decay = 0.2, sustain = 0.7, release = 0.2, gain = 0.5 },
    { wave = "noise", from = 1000, length = 0.6, attack = 0.02, decay = 0.3, sustain = 0.5, release = 0.2, gain = 0.5, smooth = 0.8, seed = 11 },
  },
}
