-- One of the ice golem's spikes rising out of the ground and sinking back, played once.
return kit("character").iceSpike()
