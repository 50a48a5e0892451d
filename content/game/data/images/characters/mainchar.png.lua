-- The parts of "mainchar" (head, torso, arm, leg) that its animations place.
return kit("player_rig").atlas("mainchar")
