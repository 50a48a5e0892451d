-- An endless swirl of pink motes around a charmed enemy: they circle (tangential pull),
-- rise a little and fade. Drawn additively.
return {
  emission = 30,
  lifetime = -1,
  life = { 0.5, 0.9 },
  direction = 0,
  spread = 6.28,
  speed = { 0.3, 0.6 },
  gravity = { -1, -0.5 },
  tangential = { 2, 3 },
  size = { 0.5, 0.2, 0.5 },
  spin = { 0, 2, 1 },
  colorStart = { 1, 0.5, 0.85, 0.9 },
  colorEnd = { 0.8, 0.3, 1, 0 },
  colorVariation = 0.15,
  alphaVariation = 0.1,
  additive = true,
}
