-- A hit flash: one short burst of sparks in every direction that drop and burn out within a
-- fraction of a time unit. The system emits for two steps, then only its sparks remain.
return {
  emission = 300,
  lifetime = 0.12,
  life = { 0.15, 0.3 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 3, 7 },
  gravity = { 6, 10 },
  size = { 0.6, 0.1, 0.5 },
  spin = { 0, 8, 1 },
  colorStart = { 1, 1, 0.8, 1 },
  colorEnd = { 1, 0.45, 0.1, 0 },
  colorVariation = 0.3,
  additive = true,
}
