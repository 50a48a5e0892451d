-- The yellow font of counters and scores, shading to orange at the bottom. Sized so that five
-- digits fit the 68 pixels of a HUD counter.
return {
  size = 16,
  color = {255, 236, 96},
  bottomColor = {240, 140, 20},
  outline = {40, 24, 0},
  letterSpacing = 1,
  texts = "game/data/text/master_text_ids.texts.lua",
}
