-- An endless fire: flames rise (negative gravity lifts them), are drawn in towards the
-- flame's axis as they climb, and fade from yellow to a transparent red. Drawn additively.
-- Time units: the particle pool steps emitters 20 times per unit.
return {
  emission = 60,
  lifetime = -1,
  life = { 0.4, 0.8 },
  direction = 0, -- straight up
  spread = 0.6,
  speed = { 0.6, 1.4 },
  gravity = { -4, -2 },
  radial = { -3, -1 },
  size = { 1.1, 0.3, 0.5 },
  spin = { 0, 3, 1 },
  colorStart = { 1, 0.8, 0.35, 0.9 },
  colorEnd = { 0.9, 0.15, 0.0, 0.0 },
  colorVariation = 0.2,
  alphaVariation = 0.1,
  additive = true,
}
