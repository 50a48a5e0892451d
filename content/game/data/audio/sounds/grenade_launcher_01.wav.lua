-- A hollow thump as the grenade leaves the tube.
return {
  seconds = 0.35,
  voices = {
    { wave = "sine", from = 220, to = 70, length = 0.3, attack = 0.003, decay = 0.15, sustain = 0.2, release = 0.1, gain = 0.8 },
    { wave = "noise", length = 0.12, decay = 0.06, sustain = 0.2, gain = 0.3, smooth = 0.7, seed = 25 },
  },
}
