-- The menu buttons' click: a short bright tick over a soft knock, under a tenth of a second
-- so a button's actions never wait long for it.
return {
  seconds = 0.09,
  voices = {
    { wave = "square", from = 1800, to = 900, length = 0.04, attack = 0.002, decay = 0.02, sustain = 0.2, release = 0.015, gain = 0.25 },
    { wave = "noise", length = 0.05, attack = 0.001, decay = 0.02, sustain = 0.1, release = 0.02, gain = 0.3, smooth = 0.6, seed = 7 },
  },
}
