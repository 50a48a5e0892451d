-- Where the ice beam hits: a short burst of shards that fly out and fall, pale blue fading
-- to clear. Emits in its first step only.
return {
  emission = 200,
  lifetime = 0.06,
  life = { 0.15, 0.35 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 1.5, 4 },
  gravity = { 6, 9 },
  size = { 0.5, 0.15, 0.5 },
  spin = { -6, 6, 1 },
  colorStart = { 0.85, 0.95, 1, 1 },
  colorEnd = { 0.5, 0.75, 1, 0 },
  colorVariation = 0.2,
  additive = true,
}
