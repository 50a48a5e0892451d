-- Achievement rules of the demo. The player's achievement script: the game calls these hooks
-- and unlocks the name a hook returns (" " or nothing means none). The counts live in this
-- state, which lasts as long as the player object. Some achievements are unlocked by the game
-- itself (hit streaks, multi-kills, all upgrades, the destruction masks) and only described here.

local IMAGES = "game/data/images/achievements/achievement_"

-- name -> points, description, icon, text id of the unlock message.
local achievements = {
    ["Bottom Feeder"]            = { 10, "Kill your first enemy.", "bottomfeeder", 60 },
    ["Hunter"]                   = { 10, "Kill 100 enemies.", "hunter", 62 },
    ["Assassin"]                 = { 20, "Kill 500 enemies.", "assassin", 64 },
    ["Death Dealer"]             = { 30, "Kill 1000 enemies.", "deathdealer", 66 },
    ["Top of the Food-Chain"]    = { 50, "Kill 2500 enemies.", "topfoodchain", 68 },
    ["Minor Silent Treatment"]   = { 10, "Kill 25 mimes.", "silenttreatment", 70 },
    ["Major Silent Treatment"]   = { 20, "Kill 100 mimes.", "silenttreatmenttwo", 72 },
    ["Minor Brain Bath"]         = { 10, "Burn 25 zombies.", "brainbath", 74 },
    ["Major Brain Bath"]         = { 20, "Burn 100 zombies.", "brainbathtwo", 76 },
    ["Grave Digger"]             = { 10, "Kill 50 ghouls.", "gravedigger", 78 },
    ["Carnie Master"]            = { 10, "Wreck a fortune-telling machine.", "carniemaster", 80 },
    ["Uneducation"]              = { 10, "Kill 50 rats.", "uneducation", 82 },
    ["Been There, Done That"]    = { 30, "Finish the adventure.", "beenthere", 84 },
    ["Laid To Rest"]             = { 30, "Defeat the shadow of Lucas.", "laidtorest", 86 },
    ["A Glutton for Punishment"] = { 50, "Finish the adventure on the hardest difficulty.", "gluttonpunishment", 88 },
    ["Supernatural"]             = { 30, "Buy every upgrade.", "supernatural", 90 },
    ["A Walk in the Park"]       = { 20, "Finish a level without taking damage.", "walkinpark", 92 },
    ["Desecrator"]               = { 20, "Break every gravestone in every graveyard.", "desecrator", 94 },
    ["Vandal"]                   = { 20, "Tear down every banner.", "vandal", 96 },
    ["Defacer"]                  = { 20, "Smash every bookcase.", "defacer", 98 },
    ["Dead Trilogy"]             = { 10, "Kill three enemies with one shot.", "deadtrilogy", 100 },
    ["Silver Bullet Bronze"]     = { 10, "Score 500 in survival.", "silverbulletbronze", 102 },
    ["Silver Bullet Silver"]     = { 20, "Score 1500 in survival.", "silverbulletsilver", 104 },
    ["Silver Bullet Gold"]       = { 30, "Score 3000 in survival.", "silverbulletgold", 106 },
    ["Silver Bullet Platinum"]   = { 50, "Score 6000 in survival.", "silverbulletplatnum", 108 },
    ["Dead-Eye Bronze"]          = { 10, "Hit 10 times in a row.", "deadeyebronze", 110 },
    ["Dead-Eye Silver"]          = { 20, "Hit 20 times in a row.", "deadeyesilver", 112 },
    ["Dead-Eye Gold"]            = { 30, "Hit 30 times in a row.", "deadeyegold", 114 },
    ["Dead-Eye Platinum"]        = { 50, "Hit 40 times in a row.", "deadeyeplatnum", 116 },
    ["Extermination"]            = { 20, "Kill five enemies with one shot.", "extermination", 118 },
    ["Paranormal Paranoia"]      = { 10, "Kill 50 ghosts.", "paranormal", 438 },
    ["Overload"]                 = { 10, "Kill 25 electric zombies with lightning.", "overload", 436 },
    ["Ice Scream"]               = { 10, "Burn 25 creatures of the ice.", "icescream", 434 },
    ["Melt Down"]                = { 20, "Melt 10 snow trails with fire.", "meltdown", 432 },
    ["Shatter Star"]             = { 30, "Shatter every ice statue.", "shatterstar", 430 },
}

-- Results, in order: points, description, (unused), text id, icon image.
function getAchievementInfo(name)
    local a = achievements[name]
    if not a then return end
    return a[1], a[2], name, a[4], IMAGES .. a[3]
end

-- Element flags of the killing hit.
local FIRE, ELECTRIC = 4, 8

local kills = 0
local killsOf = {}
local burned = {}
local function count(t, key)
    t[key] = (t[key] or 0) + 1
    return t[key]
end

-- Kill counts that name an achievement when they are reached exactly.
local totalKills = { [1] = "Bottom Feeder", [100] = "Hunter", [500] = "Assassin", [1000] = "Death Dealer",
                     [2500] = "Top of the Food-Chain" }
local typeKills = {
    mime = { [25] = "Minor Silent Treatment", [100] = "Major Silent Treatment" },
    ghoul = { [50] = "Grave Digger" },
    rat = { [50] = "Uneducation" },
    ghost = { [50] = "Paranormal Paranoia" },
    fortune = { [1] = "Carnie Master" },
}
local burnedKills = {
    zombie = { [25] = "Minor Brain Bath", [100] = "Major Brain Bath" },
    snowtrail = { [10] = "Melt Down" },
}
local iceCreatures = { iceghoul = true, icerat = true, winterwolf = true }

local elementKills = {}

function enemyKill(type, flags)
    flags = flags or 0
    kills = kills + 1
    if totalKills[kills] then return totalKills[kills] end

    local n = count(killsOf, type)
    if typeKills[type] and typeKills[type][n] then return typeKills[type][n] end

    if math.floor(flags / FIRE) % 2 == 1 then
        local b = count(burned, type)
        if burnedKills[type] and burnedKills[type][b] then return burnedKills[type][b] end
        if iceCreatures[type] and count(elementKills, "ice creatures burned") == 25 then return "Ice Scream" end
    end
    if type == "electrozombie" and math.floor(flags / ELECTRIC) % 2 == 1
        and count(elementKills, "electrozombies shocked") == 25 then
        return "Overload"
    end
    return " "
end

local damageThisLevel = 0
function takeDamage()
    damageThisLevel = damageThisLevel + 1
end

-- The shadow of Lucas falls in the keep; the adventure ends at dawn, whose level is cleared as
-- soon as it opens.
local LEVELS = "game/data/levels/"
local BOSS_LEVEL = LEVELS .. "keep.level"
local LAST_LEVEL = LEVELS .. "dawn.level"

function levelEnd(map, zero)
    if map == BOSS_LEVEL then return "Laid To Rest" end
    return " "
end

-- Called at every level end; the campaign ends with its last level.
function gameEnd(map, difficulty)
    if map == LAST_LEVEL then
        if difficulty == 2 then return "A Glutton for Punishment" end
        return "Been There, Done That"
    end
    return " "
end

-- Asked after levelEnd and gameEnd: the count starts over with each level.
function levelEndDamage()
    local clean = damageThisLevel == 0
    damageThisLevel = 0
    if clean then return "A Walk in the Park" end
    return " "
end

local scores = { { 6000, "Silver Bullet Platinum" }, { 3000, "Silver Bullet Gold" }, { 1500, "Silver Bullet Silver" },
                 { 500, "Silver Bullet Bronze" } }

-- The game unlocks a name only once, so the highest step reached is enough.
function newScore(score)
    for _, s in ipairs(scores) do
        if score >= s[1] then return s[2] end
    end
    return " "
end

-- The levels that hold each kind of breakable object, each with its bit of the kind's mask:
-- 0 gravestones (bits 1, 2, 4: "Desecrator"), 1 banners (nine bits: "Vandal"), 2 bookcases
-- (bits 1 to 8: "Defacer"), 3 ice statues (bits 16 to 256, on top of the bookcases: "Shatter
-- Star"). The three graveyards are the churchyard, the crypt and the chapel. The bookcases
-- come before the ice statues on the way through the adventure, since both share one mask:
-- "Defacer" needs it at exactly 15, before any statue bit. The snow hamlet and the ice gate
-- hang the last two banners (128 and 256).
local destructionBits = {
    [0] = { yard = 1, crypt = 2, chapel = 4 },
    [1] = { demo = 1, yard = 2, crypt = 4, chapel = 8, ossuary = 16, keep = 32, dawn = 64,
            snowhamlet = 128, icegate = 256 },
    [2] = { demo = 1, crypt = 2, chapel = 4, ossuary = 8 },
    -- Either campaign gives bits 16, 32 and 64; only the winter gives 128 and 256.
    [3] = { keep = 16, dawn = 32, pass = 64, pinewood = 16, icecaves = 32, frozenfalls = 64,
            glacier = 128, icegate = 256 },
}

function onObjectDestruction(map, kind)
    local levels = destructionBits[kind]
    if not levels then return 0 end
    local name = string.match(map, "([%w_]+)%.level$")
    return name and levels[name] or 0
end
