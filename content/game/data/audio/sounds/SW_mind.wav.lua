-- The skullcap's spell: two sine tones that slide apart and shimmer out.
return {
  seconds = 1.2,
  voices = {
    { wave = "sine", from = 330, to = 660, length = 1.0, decay = 0.3, sustain = 0.5, release = 0.4, gain = 0.35 },
    { wave = "sine", from = 336, to = 494, length = 1.0, decay = 0.3, sustain = 0.5, release = 0.4, gain = 0.35 },
    { wave = "triangle", from = 1320, to = 990, start = 0.1, length = 0.8, decay = 0.5, sustain = 0.2, release = 0.3, gain = 0.15 },
  },
}
