-- The clodhopper's blast on the screen: a flash and a cloud of dust, played once.
local k = kit("blast_ring")
return {
  sources = { "game/data/images/particles/particle", "game/data/images/particles/particle5" },
  compositions = { { loop = false, fps = 24, width = 128, height = 128, layers = {
    k.burst("flash", "game/data/images/particles/particle", 32),
    k.burst("dust", "game/data/images/particles/particle5", 32),
  } } },
}
