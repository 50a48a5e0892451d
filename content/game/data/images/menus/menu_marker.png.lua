-- The gem that marks the chosen profile or difficulty.
return kit("menu_art").marker()
