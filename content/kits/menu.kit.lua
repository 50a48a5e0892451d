-- The menus' layout kit: every *.menu.lua is a layout over these pieces, so all menus share
-- their buttons, fonts, click, backdrops and placement. Coordinates are the 1024 x 768
-- logical screen with the top-left anchors, and a picture or text is placed by its centre.
-- The backdrops carry the menu panel (x 112..912, y 40..730, its header line at y 116), since
-- a menu draws its buttons before its pictures.
local M = {}

local IMAGES = "game/data/images/menus/"
M.images = IMAGES
M.font = "font_main_white"
M.numberFont = "font_number_yellow"
M.click = "game/data/audio/sounds/menu_click.wav"
M.backdrops = {
  title = IMAGES .. "title_backdrop",
  winter = IMAGES .. "winter_backdrop",
  ingame = IMAGES .. "ingame_backdrop",
  -- The credits' own: a column for the scrolling lines in place of the panel.
  creditsTitle = IMAGES .. "credits_title_backdrop",
  creditsIngame = IMAGES .. "credits_ingame_backdrop",
}
M.large = { image = IMAGES .. "large_button_dep", width = 240, height = 52, wrap = 224 }
M.small = { image = IMAGES .. "small_button_dep", width = 112, height = 44, wrap = 104 }

-- An action: M.act("LoadMenu", { string = "options_menu" }).
function M.act(name, args)
  local a = { name }
  for k, v in pairs(args or {}) do a[k] = v end
  return a
end

-- The actions of a menu switch by name (LoadMenu).
function M.go(menu) return { M.act("LoadMenu", { string = menu }) } end

-- A text centred on (x, y), or aligned as `opts.align` says with (x, y) its left or right end.
function M.text(key, x, y, opts)
  opts = opts or {}
  return { key = key, font = opts.font or M.font, x = x, y = y, wrap = opts.wrap or 600,
           align = opts.align or "centre", id = opts.id, visible = opts.visible, z = opts.z or 2 }
end

-- The headline of a menu, over the panel's header line.
function M.title(key) return M.text(key, 512, 78, { wrap = 640 }) end

-- A button: a picture of `size` (M.large or M.small) centred on (x, y) with its caption, the
-- click and the actions. opts: id, onPress, visible, enabled.
function M.button(key, x, y, actions, size, opts)
  size = size or M.large
  opts = opts or {}
  return {
    sprite = { image = size.image, x = x, y = y, z = 1, width = size.width, height = size.height },
    caption = key and M.text(key, x, y, { wrap = size.wrap, z = 3 }) or nil,
    actions = actions,
    clickSound = M.click,
    onPress = opts.onPress,
    state = { id = opts.id or 0, enabled = opts.enabled ~= false, visible = opts.visible ~= false, z = 1 },
  }
end

-- A button with no picture: only its touch rectangle (x, y, w, h), as the controls that draw
-- their own pictures and the full-screen "tap to go on" of the dialogs use.
function M.area(x, y, w, h, actions, caption)
  return { sprite = { x = x, y = y, width = w, height = h }, caption = caption, actions = actions, clickSound = M.click }
end

-- A picture of the menu's images folder (or a full image path), centred on (x, y).
function M.picture(image, x, y, w, h, opts)
  opts = opts or {}
  local path = image:find("/") and image or IMAGES .. image
  return { id = opts.id or 0, image = path, x = x, y = y, z = opts.z or 2, width = w, height = h,
           visible = opts.visible, animated = opts.animated }
end

-- A menu: `spec.backdrop` names one of M.backdrops, `spec.title` a headline text; every other
-- field is a field of the menu table, and texts and buttons are appended to.
function M.menu(spec)
  local m = {}
  for k, v in pairs(spec) do
    if k ~= "backdrop" and k ~= "title" then m[k] = v end
  end
  if spec.backdrop then m.background = { image = M.backdrops[spec.backdrop], z = 0 } end
  if spec.title then
    local texts = { M.title(spec.title) }
    for _, t in ipairs(spec.texts or {}) do texts[#texts + 1] = t end
    m.texts = texts
  end
  return m
end

-- A page row of three navigation buttons at the panel's foot: previous, the middle one, next;
-- either side may be nil.
function M.navigation(prevActions, middleKey, middleActions, nextActions)
  local y = 676
  local list = { M.button(middleKey, 512, y, middleActions) }
  if prevActions then list[#list + 1] = M.button("menu_previous", 268, y, prevActions, M.small) end
  if nextActions then list[#list + 1] = M.button("menu_next", 756, y, nextActions, M.small) end
  return list
end

---------------------------------------------------------------------------------------------
-- The campaign menus: difficulty and play. The difficulty buttons set it only while the player
-- stands at the campaign's start, and then move the marker (ids 21 to 23) to the chosen one.
function M.campaignMenu(newGameAction, backdrop, title)
  local buttons = {
    M.button("menu_play", 512, 520, { M.act("SetNextContextMode", { int = 0 }), M.act(newGameAction) }),
    M.button("menu_back", 512, 600, { M.act("MainMenu") }),
  }
  local sprites = {}
  local texts = { M.text("menu_difficulty", 512, 170) }
  for k, key in ipairs({ "menu_easy", "menu_normal", "menu_hard" }) do
    local y = 200 + 70 * k
    local actions = { M.act("CheckNewPlayer"), M.act("SetDifficulty", { int = k - 1, conditional = true }) }
    for other = 1, 3 do actions[#actions + 1] = M.act("DisableElement", { int = 20 + other, conditional = true }) end
    actions[#actions + 1] = M.act("EnableElement", { int = 20 + k, conditional = true })
    buttons[#buttons + 1] = M.button(key, 512, y, actions)
    sprites[#sprites + 1] = M.picture("menu_marker", 360, y, 32, 32, { id = 20 + k, visible = false })
  end
  return M.menu({ backdrop = backdrop, title = title, texts = texts, buttons = buttons, sprites = sprites })
end

---------------------------------------------------------------------------------------------
-- The options: sound and music sliders, the window box, the six key bindings and, on the
-- title's options menu, the six languages. `back` leaves it.
M.bindings = {
  { "player_move_up", "key_move_up" }, { "player_move_left", "key_move_left" },
  { "player_move_down", "key_move_down" }, { "player_move_right", "key_move_right" },
  { "player_switch_weapon", "key_switch_weapon" }, { "player_special_attack", "key_special_attack" },
}
M.languages = { "lang_en", "lang_fr", "lang_de", "lang_it", "lang_es", "lang_ja" }
-- The slider bars' left ends and rows; the bar's layout is 64 high so a press's y + 32 lands
-- on the picture.
M.sliderX = 200
M.sliderRows = { sound = 220, music = 310 }

local function slider(key, y, action)
  return {
    bar = { image = IMAGES .. "slider_bar", x = M.sliderX, y = y, width = 256, height = 64 },
    knob = { image = IMAGES .. "slider_knob", x = M.sliderX, y = y, width = 24, height = 44 },
    caption = M.text(key, M.sliderX, y - 36, { align = "left", wrap = 280 }),
    actions = { M.act(action) },
    state = { z = 2 },
  }
end

function M.optionsMenu(backdrop, back, withLanguages)
  local m = M.menu({ backdrop = backdrop, title = "menu_options" })
  m.sliders = { slider("menu_sound", M.sliderRows.sound, "SoundVolume"), slider("menu_music", M.sliderRows.music, "MusicVolume") }
  m.checkBoxes = { {
    button = M.area(330, 390, 300, 44, { M.act("WindowedModeToggle") },
      M.text("menu_windowed", 190, 390, { align = "left", wrap = 220 })),
    setting = "windowed",
  } }
  m.keyBinds = {}
  for i, b in ipairs(M.bindings) do
    local y = 170 + 64 * (i - 1)
    m.keyBinds[i] = { button = M.area(784, y, 160, 48, {}), key = b[1] }
    m.texts[#m.texts + 1] = M.text(b[2], 528, y, { align = "left", wrap = 140 })
  end
  m.buttons = { M.button("menu_back", 512, 676, back) }
  if withLanguages then
    m.texts[#m.texts + 1] = M.text("menu_language", 190, 460, { align = "left", wrap = 300 })
    for k, key in ipairs(M.languages) do
      local x = 220 + 116 * ((k - 1) % 3)
      local y = 510 + 60 * math.floor((k - 1) / 3)
      m.buttons[#m.buttons + 1] = M.button(key, x, y, { M.act("SetLanguage", { int = k - 1 }), M.act("OptionsMenu") }, M.small)
    end
  end
  return m
end

---------------------------------------------------------------------------------------------
-- The achievement pages: the 35 achievements of the achievements script in its order, five a
-- page, each with its frame, its icon (shown once unlocked), its name and what it asks.
M.achievements = {
  { "Bottom Feeder", "bottomfeeder", "ach_bottom_feeder" }, { "Hunter", "hunter", "ach_hunter" },
  { "Assassin", "assassin", "ach_assassin" }, { "Death Dealer", "deathdealer", "ach_death_dealer" },
  { "Top of the Food-Chain", "topfoodchain", "ach_top_food_chain" },
  { "Minor Silent Treatment", "silenttreatment", "ach_minor_silent" },
  { "Major Silent Treatment", "silenttreatmenttwo", "ach_major_silent" },
  { "Minor Brain Bath", "brainbath", "ach_minor_brain_bath" }, { "Major Brain Bath", "brainbathtwo", "ach_major_brain_bath" },
  { "Grave Digger", "gravedigger", "ach_grave_digger" }, { "Carnie Master", "carniemaster", "ach_carnie_master" },
  { "Uneducation", "uneducation", "ach_uneducation" }, { "Been There, Done That", "beenthere", "ach_been_there" },
  { "Laid To Rest", "laidtorest", "ach_laid_to_rest" }, { "A Glutton for Punishment", "gluttonpunishment", "ach_glutton" },
  { "Supernatural", "supernatural", "ach_supernatural" }, { "A Walk in the Park", "walkinpark", "ach_walk_in_park" },
  { "Desecrator", "desecrator", "ach_desecrator" }, { "Vandal", "vandal", "ach_vandal" }, { "Defacer", "defacer", "ach_defacer" },
  { "Dead Trilogy", "deadtrilogy", "ach_dead_trilogy" }, { "Silver Bullet Bronze", "silverbulletbronze", "ach_silver_bronze" },
  { "Silver Bullet Silver", "silverbulletsilver", "ach_silver_silver" },
  { "Silver Bullet Gold", "silverbulletgold", "ach_silver_gold" },
  { "Silver Bullet Platinum", "silverbulletplatnum", "ach_silver_platinum" },
  { "Dead-Eye Bronze", "deadeyebronze", "ach_deadeye_bronze" }, { "Dead-Eye Silver", "deadeyesilver", "ach_deadeye_silver" },
  { "Dead-Eye Gold", "deadeyegold", "ach_deadeye_gold" }, { "Dead-Eye Platinum", "deadeyeplatnum", "ach_deadeye_platinum" },
  { "Extermination", "extermination", "ach_extermination" }, { "Paranormal Paranoia", "paranormal", "ach_paranormal" },
  { "Overload", "overload", "ach_overload" }, { "Ice Scream", "icescream", "ach_ice_scream" },
  { "Melt Down", "meltdown", "ach_melt_down" }, { "Shatter Star", "shatterstar", "ach_shatter_star" },
}
M.achievementPages = 7
-- The text key whose page counter shows page p of 7 ("1/7" is ACHIEVEMENT_PAGE2's, "6/7"
-- ACHIEVEMENT_PAGE1's).
M.pageKeys = { "ACHIEVEMENT_PAGE2", "ACHIEVEMENT_PAGE3", "ACHIEVEMENT_PAGE4", "ACHIEVEMENT_PAGE5",
               "ACHIEVEMENT_PAGE6", "ACHIEVEMENT_PAGE1", "ACHIEVEMENT_PAGE7" }

-- The menu name and the switch to page p of the title's (or, `ingame`, the paused game's) pages.
local titlePageActions = { "AchievementMenu", "AchievementMenuTwo", "AchievementMenuThree", "AchievementMenuFour",
                           "AchievementMenuFive" }
local ingamePageActions = { "InGameAchievementMenu", "InGameAchievementMenuTwo", "InGameAchievementMenuThree",
                            "InGameAchievementMenuFour", "InGameAchievementMenuFive" }
function M.achievementMenuName(p, ingame)
  local base = ingame and "ingame_achievement_menu" or "achievement_menu"
  return p == 1 and base or base .. p
end
local function toAchievementPage(p, ingame)
  local named = (ingame and ingamePageActions or titlePageActions)[p]
  if named then return { M.act(named) } end
  return M.go(M.achievementMenuName(p, ingame))
end

function M.achievementPage(p, ingame)
  local m = M.menu({ backdrop = ingame and "ingame" or "title", title = "menu_achievements" })
  m.texts[#m.texts + 1] = M.text(M.pageKeys[p], 820, 78, { wrap = 120 })
  m.sprites, m.achievements = {}, {}
  for row = 1, 5 do
    local a = M.achievements[5 * (p - 1) + row]
    local y = 168 + 96 * (row - 1)
    m.sprites[row] = M.picture("achievement_frame", 200, y, 64, 64)
    m.achievements[row] = { name = a[1], sprite = M.picture("game/data/images/achievements/achievement_" .. a[2], 200, y, 64, 64) }
    m.texts[#m.texts + 1] = M.text(a[3], 252, y - 14, { align = "left", wrap = 620 })
    m.texts[#m.texts + 1] = M.text(a[3] .. "_desc", 252, y + 14, { align = "left", wrap = 620 })
  end
  m.buttons = M.navigation(p > 1 and toAchievementPage(p - 1, ingame) or nil, "menu_back",
    { M.act(ingame and "InGameMenu" or "MainMenu") }, p < M.achievementPages and toAchievementPage(p + 1, ingame) or nil)
  return m
end

---------------------------------------------------------------------------------------------
-- The upgrade shop: three pages over the twenty upgrades, each row the upgrade's name, its
-- level, its price and a buy button that selects the upgrade, checks the money and buys.
M.upgradeNames = {
  [0] = "upgrade_speed", "upgrade_health", "upgrade_crossbow_damage", "upgrade_crossbow_ammo", "upgrade_coil_damage",
  "upgrade_coil_ammo", "upgrade_machine_damage", "upgrade_machine_ammo", "upgrade_grenade_damage",
  "upgrade_grenade_ammo", "upgrade_regeneration", "upgrade_money", "upgrade_crossbow_rate", "upgrade_coil_rate",
  "upgrade_machine_rate", "upgrade_grenade_rate", "upgrade_ice_damage", "upgrade_ice_ammo", "upgrade_flame_damage",
  "upgrade_flame_ammo",
}
-- The adventure's pages, and the winter campaign's, which lead with its ice and flame weapons.
M.upgradePages = {
  adventure = { { 0, 1, 10, 11, 2, 3, 12 }, { 4, 5, 13, 6, 7, 14 }, { 8, 9, 15, 16, 17, 18, 19 } },
  winter = { { 16, 17, 18, 19, 0, 1, 11 }, { 10, 2, 3, 12, 4, 5, 13 }, { 6, 7, 14, 8, 9, 15 } },
}
local adventureShopActions = { "UpgradeMenu", "UpgradesTwo", "UpgradesThree" }
function M.upgradeMenuName(p, winter) return (winter and "winter_upgrade_menu_" or "upgrade_menu_") .. p end
local function toShopPage(p, winter)
  if winter then return M.go(M.upgradeMenuName(p, true)) end
  return { M.act(adventureShopActions[p]) }
end

function M.upgradePage(p, winter)
  local m = M.menu({ backdrop = winter and "winter" or "ingame", title = "menu_shop" })
  local columns = { name = 160, level = 540, cost = 660, buy = 800 }
  m.texts[#m.texts + 1] = M.text("menu_level", columns.level, 140, { wrap = 120 })
  m.texts[#m.texts + 1] = M.text("menu_cost", columns.cost, 140, { wrap = 120 })
  m.texts[#m.texts + 1] = M.text("hud_money", 600, 610, { align = "right", wrap = 200 })
  m.goldTexts = { M.text("", 620, 610, { align = "left", wrap = 200, font = M.numberFont }) }
  m.buttons = M.navigation(p > 1 and toShopPage(p - 1, winter) or nil, "menu_resume", { M.act("Unpause") },
    p < 3 and toShopPage(p + 1, winter) or nil)
  m.upgradeLevels, m.upgradeCosts = {}, {}
  for row, id in ipairs(M.upgradePages[winter and "winter" or "adventure"][p]) do
    local y = 186 + 60 * (row - 1)
    m.texts[#m.texts + 1] = M.text(M.upgradeNames[id], columns.name, y, { align = "left", wrap = 320 })
    m.upgradeLevels[row] = { upgrade = id, text = M.text("", columns.level, y, { wrap = 120 }) }
    m.upgradeCosts[row] = { upgrade = id, text = M.text("", columns.cost, y, { wrap = 120, font = M.numberFont }) }
    m.buttons[#m.buttons + 1] = M.button("menu_buy", columns.buy, y, {
      M.act("SetUpgrade", { int = id }), M.act("CheckMoneyForUpgrade"), M.act("BuyUpgrade", { conditional = true }) }, M.small)
  end
  return m
end

---------------------------------------------------------------------------------------------
-- The help pages: four pages of text; the title's switch by their own actions, the paused
-- game's by name.
M.helpPages = 4
local helpActions = { "HelpMenu", "HelpMenu2", "HelpMenu3", "HelpMenu4" }
function M.helpMenuName(p, ingame) return (ingame and "ingame_help_screen_" or "help_screen_") .. p end
local function toHelpPage(p, ingame)
  if ingame then return M.go(M.helpMenuName(p, true)) end
  return { M.act(helpActions[p]) }
end

function M.helpPage(p, ingame)
  local m = M.menu({ backdrop = ingame and "ingame" or "title", title = "menu_help",
                     texts = { M.text("help_heading_" .. p, 512, 150, { wrap = 640 }),
                               M.text("help_page_" .. p, 172, 200, { align = "left", wrap = 680 }) } })
  m.buttons = M.navigation(p > 1 and toHelpPage(p - 1, ingame) or nil, "menu_back",
    { M.act(ingame and "InGameMenu" or "MainMenu") }, p < M.helpPages and toHelpPage(p + 1, ingame) or nil)
  return m
end

---------------------------------------------------------------------------------------------
-- The survival high-score table: five rows of names and scores.
function M.highscoreTable(y)
  return { text = M.text("menu_high_scores", 300, y, { align = "left", wrap = 420 }), rowSpacing = 48, columnOffset = 420 }
end

-- The credits: headings in yellow, names in white, scrolling up one pixel a step. The lines
-- are drawn 480 wide around the screen's middle over its whole height, so the credits menus
-- stand on a backdrop with a column for them and keep their button beside it, at M.creditsButton.
M.creditsButton = { x = 898, y = 700 }
M.creditLines = {
  { "game_title", 0 }, { "credits_made_by", 1 },
  { "credits_design", 0 }, { "credits_team", 1 },
  { "credits_code", 0 }, { "credits_team", 1 },
  { "credits_art", 0 }, { "credits_art_by", 1 },
  { "credits_sound", 0 }, { "credits_sound_by", 1 },
  { "credits_thanks", 1 },
}
function M.credits()
  local lines = {}
  for i, l in ipairs(M.creditLines) do lines[i] = { l[1], font = l[2] } end
  return { lines = lines, speed = 1.0,
           fonts = { { M.numberFont, offset = 40, advance = 36 }, { M.font, offset = 0, advance = 44 } } }
end

---------------------------------------------------------------------------------------------
-- The map of a campaign over the paused game: the map animation with its level signs.
function M.mapMenu(animation)
  local m = M.menu({ backdrop = "ingame", title = "menu_map" })
  m.maps = { { image = "game/data/compress/xml_bin/" .. animation .. ".bin", animated = true, x = 512, y = 384 } }
  m.buttons = { M.button("menu_resume", 512, 676, { M.act("Unpause") }) }
  return m
end

-- A dialog: the pages ({ header, line, composition }) over the dialog animation, and a button
-- over the whole screen that turns the page; after the last page it resumes the game. Its
-- caption sits just below the text panel (y 420 to 564), clear of the HUD's health meter and
-- weapon name at the foot of the paused game. `animation` names the cast (default
-- "dialog_cast", the adventure's; the winter campaign's is "dialog_winter_cast").
M.dialogId = 40
function M.dialogMenu(pages, animation)
  return {
    dialogs = { { pages = pages, font = M.font,
                  animation = "game/data/compress/xml_bin/" .. (animation or "dialog_cast") .. ".bin",
                  id = M.dialogId, z = 5 } },
    buttons = { M.area(512, 384, 1024, 768, { M.act("AdvanceElement", { int = M.dialogId }) },
      M.text("dialog_continue", 512, 600, { wrap = 600 })) },
  }
end

-- A note over the paused game (a message trigger's menu): the text and an OK that resumes.
function M.noteMenu(key)
  return M.menu({ backdrop = "ingame", title = "menu_note",
                  texts = { M.text(key, 512, 300, { wrap = 600 }) },
                  buttons = { M.button("menu_ok", 512, 676, { M.act("Unpause") }) } })
end

return M
