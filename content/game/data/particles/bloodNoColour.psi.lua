-- Blood of a hit, in white: the shot tints the start and end colours with the target's own
-- blood colour (alpha kept), so one definition serves every kind of enemy. Drops spurt out
-- and fall. Emits in its first step only; alpha-blended.
return {
  emission = 160,
  lifetime = 0.1,
  life = { 0.2, 0.5 },
  direction = 0,
  spread = 2.2,
  speed = { 1.5, 4 },
  gravity = { 8, 12 },
  size = { 0.45, 0.2, 0.5 },
  spin = { 0, 2, 1 },
  colorStart = { 1, 1, 1, 1 },
  colorEnd = { 1, 1, 1, 0 },
  alphaVariation = 0.2,
}
