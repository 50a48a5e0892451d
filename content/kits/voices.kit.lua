-- The enemies' voice kit: a few shapes of synthesised sound (envelopes over noise, tones
-- and sweeps), each tuned by a pitch and a seed, so every enemy type sounds like its
-- family and no two are the same file twice.
local K = {}

-- A short attack: a rising snarl with a breath of noise.
function K.attack(o)
  local p = o.pitch or 200
  return {
    seconds = 0.45,
    voices = {
      { wave = o.wave or "saw", from = p * 0.8, to = p * 1.3, length = 0.35, attack = 0.02, decay = 0.1,
        sustain = 0.5, release = 0.1, gain = 0.4 },
      { wave = "noise", length = 0.3, attack = 0.01, sustain = 0.3, release = 0.15, gain = o.noise or 0.25,
        smooth = o.smooth or 0.7, seed = o.seed or 1 },
    },
  }
end

-- A death: a falling cry that trails off into a rasp.
function K.death(o)
  local p = o.pitch or 180
  return {
    seconds = o.seconds or 0.9,
    voices = {
      { wave = o.wave or "saw", from = p, to = p * (o.fall or 0.45), length = (o.seconds or 0.9) - 0.1,
        attack = 0.03, decay = 0.3, sustain = 0.5, release = 0.3, gain = 0.4 },
      { wave = "noise", length = (o.seconds or 0.9) - 0.2, attack = 0.05, sustain = 0.35, release = 0.3,
        gain = o.noise or 0.3, smooth = o.smooth or 0.85, seed = o.seed or 2 },
    },
  }
end

-- A crash: a heavy thump under a burst of noise (machines breaking, blasts, ice).
function K.crash(o)
  return {
    seconds = o.seconds or 0.8,
    voices = {
      { wave = "sine", from = o.pitch or 90, to = (o.pitch or 90) * 0.5, length = 0.4, attack = 0.005, decay = 0.2,
        sustain = 0.3, release = 0.2, gain = 0.55 },
      { wave = "noise", length = (o.seconds or 0.8) - 0.1, attack = 0.005, decay = 0.2, sustain = 0.4,
        release = 0.3, gain = o.noise or 0.45, smooth = o.smooth or 0.3, seed = o.seed or 3 },
    },
  }
end

-- Running feet: a quick train of dull taps.
function K.steps(o)
  local voices = {}
  for i = 0, (o.count or 6) - 1 do
    voices[#voices + 1] = { wave = "noise", start = i * 0.09, length = 0.05, attack = 0.002, sustain = 0.4,
                            release = 0.03, gain = 0.35, smooth = 0.9, seed = (o.seed or 4) + i }
  end
  return { seconds = (o.count or 6) * 0.09 + 0.1, voices = voices }
end

return K
