-- A frozen enemy shattering into shards, eight facings, played once.
return kit("character").freezeShatter()
