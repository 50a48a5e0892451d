-- Two voices that split apart: the clone modifier.
return {
  seconds = 0.5,
  voices = {
    { wave = "square", from = 660, to = 990, length = 0.45, decay = 0.2, sustain = 0.4, release = 0.15, gain = 0.2 },
    { wave = "square", from = 660, to = 440, length = 0.45, decay = 0.2, sustain = 0.4, release = 0.15, gain = 0.2 },
  },
}
