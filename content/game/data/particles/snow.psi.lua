-- Endless snowfall: the game context moves this emitter to a new point high above the
-- player every step, and the flakes fall from there to the ground (about 600 units) while
-- drifting sideways.
return {
  emission = 40,
  lifetime = -1,
  life = { 3.5, 4.5 },
  direction = math.pi, -- straight down
  spread = 0.5,
  speed = { 5, 8 },
  tangential = { -0.5, 0.5 },
  size = { 0.35, 0.25, 0.5 },
  spin = { -2, 2, 1 },
  colorStart = { 1, 1, 1, 0.9 },
  colorEnd = { 0.85, 0.9, 1, 0.6 },
  alphaVariation = 0.3,
}
