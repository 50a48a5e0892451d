-- The three profiles: a profile button (ids 11 to 13, each showing its saved level) takes its
-- slot and shows the menu again; the marker of the profile in use (ids 1 to 3) is shown when
-- the menu opens. The delete button empties the profile in use.
local menu = kit("menu")
local act = menu.act
local take = { "ProfileOne", "ProfileTwo", "ProfileThree" }
local profiles, sprites = {}, {}
for slot = 1, 3 do
  local y = 140 + 90 * slot
  local b = menu.button("menu_profile_" .. slot, 420, y, { act(take[slot]), act("ChangeProfile") }, nil, { id = 10 + slot })
  profiles[slot] = { button = b, slot = slot }
  sprites[slot] = menu.picture("menu_marker", 270, y, 32, 32, { id = slot, visible = false })
end
return menu.menu({
  backdrop = "title",
  title = "menu_profile",
  onShow = { act("EnableElementOnProfileId") },
  profiles = profiles,
  sprites = sprites,
  buttons = {
    menu.button("menu_delete_profile", 512, 580, { act("EraseProfile"), act("ChangeProfile") }),
    menu.button("menu_back", 512, 676, { act("MainMenu") }),
  },
})
