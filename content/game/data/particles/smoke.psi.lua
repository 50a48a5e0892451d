-- A few puffs of smoke that swell, drift up slowly and thin out: a grenade leaves one such
-- emitter behind at every step of its flight. Alpha-blended, so the puffs darken what is
-- behind them.
return {
  emission = 60,
  lifetime = 0.08, -- emits in its first step only
  life = { 0.8, 1.4 },
  direction = 0,
  spread = 1.2,
  speed = { 0.2, 0.6 },
  gravity = { -1, -0.4 },
  size = { 0.4, 1.3, 0.5 },
  spin = { -1, 1, 1 },
  colorStart = { 0.45, 0.45, 0.45, 0.55 },
  colorEnd = { 0.7, 0.7, 0.7, 0.0 },
  colorVariation = 0.1,
  alphaVariation = 0.2,
}
