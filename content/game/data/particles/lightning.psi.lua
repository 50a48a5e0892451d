-- Where the lightning strikes: a white-blue crackle of sparks flung out in a ring, gone
-- within a fraction of a time unit.
return {
  emission = 400,
  lifetime = 0.1,
  life = { 0.1, 0.25 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 5, 10 },
  gravity = { 2, 4 },
  tangential = { -6, 6 },
  size = { 0.5, 0.1, 0.4 },
  spin = { 0, 10, 2 },
  colorStart = { 0.85, 0.95, 1, 1 },
  colorEnd = { 0.4, 0.55, 1, 0 },
  colorVariation = 0.15,
  additive = true,
}
