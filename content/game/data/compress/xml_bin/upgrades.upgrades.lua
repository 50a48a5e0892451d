-- The upgrade shop of the demo: every upgrade id 0 to 19 with its base level (given free to
-- every new player) and the levels the shop sells. value1 is a multiplier of the player's
-- base figure (speed, maximum health, a weapon's damage or ammunition; for the rates, of the
-- fire interval, so lower fires faster), except for regeneration: value1 percent of the
-- maximum health healed every value2 steps. Levels pay
-- 50 money a pickup and stop dropping money at 200 collected, so a level's worth buys about
-- one step of a cheap upgrade.
local function ladder(base, steps, prices)
  local levels = { { cost = 0, base } }
  for i, price in ipairs(prices) do
    levels[#levels + 1] = { cost = price, base + steps * i }
  end
  return levels
end

local CHEAP = { 100, 200, 350 }
local MID = { 150, 300, 500 }
local DEAR = { 250, 450, 700 }

return {
  texts = "game/data/text/master_text_ids.texts.lua",
  upgrades = {
    { id = 0, name = "movement", text = "upgrade_speed", levels = ladder(1.0, 0.1, MID) },
    { id = 1, name = "maximum health", text = "upgrade_health", levels = ladder(1.0, 0.25, DEAR) },
    { id = 2, name = "crossbow damage", text = "upgrade_crossbow_damage", levels = ladder(1.0, 0.25, CHEAP) },
    { id = 3, name = "crossbow ammunition", text = "upgrade_crossbow_ammo", levels = ladder(1.0, 0.5, CHEAP) },
    { id = 4, name = "coil gun damage", text = "upgrade_coil_damage", levels = ladder(1.0, 0.25, MID) },
    { id = 5, name = "coil gun ammunition", text = "upgrade_coil_ammo", levels = ladder(1.0, 0.5, CHEAP) },
    { id = 6, name = "machine gun damage", text = "upgrade_machine_damage", levels = ladder(1.0, 0.25, MID) },
    { id = 7, name = "machine gun ammunition", text = "upgrade_machine_ammo", levels = ladder(1.0, 0.5, CHEAP) },
    { id = 8, name = "grenade damage", text = "upgrade_grenade_damage", levels = ladder(1.0, 0.25, DEAR) },
    { id = 9, name = "grenade ammunition", text = "upgrade_grenade_ammo", levels = ladder(1.0, 0.5, MID) },
    { id = 10, name = "regeneration", text = "upgrade_regeneration", levels = {
        { cost = 0, 0, 0 }, { cost = 200, 1, 120 }, { cost = 400, 2, 90 }, { cost = 650, 3, 60 } } },
    { id = 11, name = "money", text = "upgrade_money", levels = ladder(1.0, 0.25, DEAR) },
    { id = 12, name = "crossbow rate", text = "upgrade_crossbow_rate", levels = ladder(1.0, -0.15, CHEAP) },
    { id = 13, name = "coil gun rate", text = "upgrade_coil_rate", levels = ladder(1.0, -0.15, MID) },
    { id = 14, name = "machine gun rate", text = "upgrade_machine_rate", levels = ladder(1.0, -0.15, MID) },
    { id = 15, name = "grenade rate", text = "upgrade_grenade_rate", levels = ladder(1.0, -0.15, DEAR) },
    { id = 16, name = "ice gun damage", text = "upgrade_ice_damage", levels = ladder(1.0, 0.25, MID) },
    { id = 17, name = "ice gun ammunition", text = "upgrade_ice_ammo", levels = ladder(1.0, 0.5, CHEAP) },
    { id = 18, name = "flame thrower damage", text = "upgrade_flame_damage", levels = ladder(1.0, 0.25, MID) },
    { id = 19, name = "flame thrower ammunition", text = "upgrade_flame_ammo", levels = ladder(1.0, 0.5, CHEAP) },
  },
}
