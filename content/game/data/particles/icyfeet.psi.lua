-- Frost around the feet of a slowed character: pale blue flakes that drift out low, sink
-- and fade. Endless while the holder keeps it; the holder stops it when the ice thaws.
return {
  emission = 40,
  lifetime = -1,
  life = { 0.5, 0.9 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 0.3, 0.9 },
  gravity = { 0.5, 1.5 },
  size = { 0.5, 0.9, 0.3 },
  spin = { 0, 2, 1 },
  colorStart = { 0.75, 0.9, 1, 0.8 },
  colorEnd = { 0.55, 0.75, 1, 0 },
  colorVariation = 0.1,
  alphaVariation = 0.2,
  additive = true,
}
