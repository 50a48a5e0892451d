-- One hissing, clattering shot of the steam machine gun.
return {
  seconds = 0.12,
  voices = {
    { wave = "noise", length = 0.1, attack = 0.002, decay = 0.04, sustain = 0.3, release = 0.04, gain = 0.7, smooth = 0.3, seed = 24 },
    { wave = "square", from = 180, to = 90, length = 0.06, decay = 0.03, sustain = 0.2, gain = 0.3 },
  },
}
