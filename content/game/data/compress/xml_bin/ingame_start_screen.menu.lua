-- The screen every level opens on, over the paused level: ready, and go.
local menu = kit("menu")
local act = menu.act
return menu.menu({
  backdrop = "ingame", title = "menu_ready",
  texts = { menu.text("menu_ready_hint", 512, 300, { wrap = 600 }) },
  buttons = { menu.button("menu_resume", 512, 460, { act("Unpause") }),
              menu.button("menu_help", 512, 540, { act("IngameHelpMenu") }) },
})
