-- Cold mist along the ice beam: a few slow wisps that swell and thin out. Emits in its
-- first step only.
return {
  emission = 80,
  lifetime = 0.06,
  life = { 0.4, 0.8 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 0.1, 0.4 },
  gravity = { -0.6, 0.2 },
  size = { 0.3, 0.9, 0.5 },
  spin = { -1, 1, 1 },
  colorStart = { 0.85, 0.93, 1, 0.45 },
  colorEnd = { 0.9, 0.95, 1, 0 },
  alphaVariation = 0.2,
}
