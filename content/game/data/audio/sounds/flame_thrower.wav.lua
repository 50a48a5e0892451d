-- A steady roar of flame.
return {
  seconds = 0.8,
  voices = {
    { wave = "noise", length = 0.8, attack = 0.06, sustain = 0.8, release = 0.2, gain = 0.7, smooth = 0.6, seed = 26 },
    { wave = "noise", length = 0.8, attack = 0.06, sustain = 0.8, release = 0.2, gain = 0.5, smooth = 0.95, seed = 27 },
  },
}
