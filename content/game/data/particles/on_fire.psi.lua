-- A burning character: tongues of flame that climb fast and shrink, yellow to a smoky red.
-- Endless; the holder stops it when the fire goes out.
return {
  emission = 80,
  lifetime = -1,
  life = { 0.3, 0.6 },
  direction = 0, -- straight up
  spread = 0.8,
  speed = { 0.8, 1.8 },
  gravity = { -5, -3 },
  radial = { -4, -2 },
  size = { 1.0, 0.2, 0.4 },
  spin = { 0, 4, 1 },
  colorStart = { 1, 0.85, 0.4, 0.95 },
  colorEnd = { 0.8, 0.1, 0.0, 0.0 },
  colorVariation = 0.2,
  alphaVariation = 0.1,
  additive = true,
}
