-- The flame thrower's fire, one emitter per flame, endless: its flame stops it when it
-- burns out. Tongues rise (negative gravity), shrink and turn from yellow to a transparent
-- red; drawn additively. The flame carries the emitter and its particles along.
return {
  emission = 40,
  lifetime = -1,
  life = { 0.2, 0.45 },
  direction = 0,
  spread = 1.0,
  speed = { 0.3, 1.0 },
  gravity = { -5, -3 },
  radial = { -2, 0 },
  size = { 0.9, 0.25, 0.5 },
  spin = { -2, 2, 1 },
  colorStart = { 1, 0.85, 0.3, 0.9 },
  colorEnd = { 0.95, 0.2, 0.02, 0.0 },
  colorVariation = 0.15,
  alphaVariation = 0.1,
  additive = true,
}
