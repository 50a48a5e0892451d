-- The winter theme: a slow loop in A minor. Soft pads hold the chords, a bell picks out an
-- arpeggio over them, a low triangle carries the roots, and an echo gives the cold air.
-- Am, F, C, G, two bars of four beats each, 72 beats per minute.
local chords = {
  { root = 45, tones = { 57, 60, 64 } }, -- A minor
  { root = 41, tones = { 53, 57, 60 } }, -- F major
  { root = 48, tones = { 55, 60, 64 } }, -- C major
  { root = 43, tones = { 55, 59, 62 } }, -- G major
}
local beatsPerChord = 8

local notes = {}
local function add(voice, beat, length, pitch, velocity)
  notes[#notes + 1] = { voice = voice, beat = beat, length = length, pitch = pitch, velocity = velocity or 1 }
end

for i, chord in ipairs(chords) do
  local at = (i - 1) * beatsPerChord
  for _, tone in ipairs(chord.tones) do add("pad", at, beatsPerChord, tone, 0.8) end
  add("bass", at, 3.5, chord.root, 1)
  add("bass", at + 4, 3.5, chord.root, 0.8)
  -- The arpeggio climbs the chord and an octave above, one note per half beat, then rests.
  local climb = { chord.tones[1] + 12, chord.tones[2] + 12, chord.tones[3] + 12, chord.tones[1] + 24,
                  chord.tones[3] + 12, chord.tones[2] + 12 }
  for k, pitch in ipairs(climb) do
    add("bell", at + (k - 1) * 0.5, 0.5, pitch, 0.9 - 0.08 * k)
  end
  add("bell", at + 5, 1, chord.tones[2] + 24, 0.5)
  add("bell", at + 6.5, 1, chord.tones[1] + 24, 0.4)
  -- A breath of wind under each chord change.
  add("wind", at, 2, 60, 0.25)
end

return {
  sampleRate = 22050,
  tempo = 72,
  beats = #chords * beatsPerChord,
  gain = 0.7,
  echo = { delay = 0.75, feedback = 0.4, mix = 0.35 },
  voices = {
    pad = { wave = "sine", attack = 1.2, release = 1.6, gain = 0.16, pan = -0.2, detune = 7 },
    bass = { wave = "triangle", attack = 0.05, release = 0.6, gain = 0.22, pan = 0.0 },
    bell = { wave = "bell", attack = 0.004, release = 0.4, decay = 0.9, gain = 0.2, pan = 0.35 },
    wind = { wave = "noise", attack = 0.8, release = 1.2, gain = 0.05, pan = 0.5 },
  },
  notes = notes,
}
