-- An enemy blown apart by a blast, eight facings, played once: the death of a blast and
-- the fast zombie's own death alike.
return kit("character").blastDeath()
