-- An endless fire on a burning enemy: taller and longer-lived flames than the level's fire,
-- drawn in towards the body as they climb, yellow fading to a transparent red. Additive.
return {
  emission = 50,
  lifetime = -1,
  life = { 0.6, 1.1 },
  direction = 0,
  spread = 0.8,
  speed = { 0.5, 1.2 },
  gravity = { -5, -3 },
  radial = { -2, -1 },
  size = { 1.0, 0.3, 0.5 },
  spin = { 0, 3, 1 },
  colorStart = { 1, 0.85, 0.4, 0.9 },
  colorEnd = { 0.9, 0.2, 0.0, 0.0 },
  colorVariation = 0.2,
  alphaVariation = 0.1,
  additive = true,
}
