-- The skullcap's ring: a violet band.
return kit("blast_ring").ringImage({ 190, 90, 255 })
