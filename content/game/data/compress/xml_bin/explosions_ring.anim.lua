-- The clodhopper's shock ring: its layer 10 is the reach of the blast, frame by frame.
local k = kit("blast_ring")
return k.ring("game/data/images/effects/explosions/shock_ring", "game/data/images/particles/particle5")
