-- The clodhopper's shock ring: a dusty orange band.
return kit("blast_ring").ringImage({ 255, 170, 60 })
