-- The torch: a post with a flickering flame.
return kit("level_props").torch()
