-- The skullcap: its ring (layer 10 is the reach) with the skull rising in the middle; the
-- weapon plays this file both as its ring and as its blast.
local k = kit("blast_ring")
local skull = "game/data/images/effects/explosions/skull"
local ring = k.ring("game/data/images/effects/explosions/skull_ring", "game/data/images/particles/particle",
                    { k.burst("skull", skull, 32) })
ring.sources[#ring.sources + 1] = skull
return ring
