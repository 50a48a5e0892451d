-- The parts of "mariewinter" (head, torso, arm, leg) that its animations place.
return kit("player_rig").atlas("mariewinter")
