-- A wet, groaning lunge.
return {
  seconds = 0.6,
  voices = {
    { wave = "saw", from = 140, to = 100, length = 0.55, attack = 0.05, decay = 0.2, sustain = 0.6, release = 0.2, gain = 0.45 },
    { wave = "noise", length = 0.5, attack = 0.05, sustain = 0.4, release = 0.2, gain = 0.35, smooth = 0.85, seed = 21 },
  },
}
