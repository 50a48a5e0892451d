-- Pieces of the enemies' effects: ice shards, a burst of flesh, an ice spike.
return kit("character").effectsSheet()
