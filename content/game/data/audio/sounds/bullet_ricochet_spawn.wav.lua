-- A shot striking something solid that is not flesh (a spawn point, a prop): a dull knock
-- with a short rattle.
return {
  seconds = 0.2,
  voices = {
    { wave = "sine", from = 320, to = 140, length = 0.12, decay = 0.06, sustain = 0.2, release = 0.04, gain = 0.7 },
    { wave = "noise", from = 1000, start = 0.01, length = 0.12, decay = 0.05, sustain = 0.2, gain = 0.35, smooth = 0.3, seed = 13 },
  },
}
