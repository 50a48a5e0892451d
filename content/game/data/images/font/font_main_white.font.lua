-- The main font of menus, dialogs and the HUD: white with a dark outline.
return {
  size = 20,
  color = {255, 255, 255},
  outline = {24, 20, 28},
  texts = "game/data/text/master_text_ids.texts.lua",
}
