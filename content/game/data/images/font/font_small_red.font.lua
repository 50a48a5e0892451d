-- The small red font of warnings, prices and notes.
return {
  size = 14,
  color = {236, 58, 40},
  bottomColor = {170, 20, 16},
  outline = {20, 8, 8},
  texts = "game/data/text/master_text_ids.texts.lua",
}
