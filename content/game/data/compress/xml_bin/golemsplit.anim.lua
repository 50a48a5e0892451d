-- The ice golem crumbling into its snow pile, eight facings, played once (backwards when it re-forms).
return kit("character").golemSplit()
