-- The sparkle of a pickup being taken, played once.
return kit("level_objects").pickupAnimation()
