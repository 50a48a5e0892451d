-- The swirl of an open spawn portal: sparkles thrown outward in every direction are pulled
-- back and around by the radial and tangential accelerations, so they circle the portal
-- while they fade from violet to blue. Endless, drawn additively.
return {
  emission = 40,
  lifetime = -1,
  life = { 0.8, 1.2 },
  direction = 0,
  spread = 2 * math.pi,
  speed = { 2, 3 },
  radial = { -3, -2 },
  tangential = { 6, 8 },
  size = { 0.6, 0.2, 0.4 },
  spin = { 0, 6, 1 },
  colorStart = { 0.75, 0.35, 1, 1 },
  colorEnd = { 0.2, 0.5, 1, 0 },
  colorVariation = 0.2,
  additive = true,
}
