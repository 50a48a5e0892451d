-- Context rules of the demo: which level each context index builds, and the numbers of
-- every enemy type. Called by the context manager (setupTransition) and by every enemy
-- set-up (getEnemyInfo, getEnemyAttackInfo, getEnemyBloodInfo).

local LEVELS = "game/data/levels/"
local SCRIPTS = "game/data/luascripts/"

-- index -> level, level script (its drop table), loading picture, loading text id.
-- Indices: 1 the title level after the start screen, 2..6 the survival arenas, 10 and up
-- the adventure, 101 and up the winter campaign; 33 is the adventure's scene without HUD.
-- Each map is "game/data/levels/<map>.level". The survival arenas grow smaller and busier from
-- the arena (2) through the ring, the quarry and the maze to the pit (6). The adventure runs
-- from the churchyard (10) through the crypt (11), the chapel (12) and the ossuary (13) to the
-- threshold (33), where the shadow of Lucas strikes the player down, on through the keep (34)
-- where he falls, to the dawn (43) and its credits. The frozen pass opens the winter campaign
-- (101) and climbs to the ice golem's hall (112).
local contexts = {
    [1] = { map = "demo", drops = "drops_title", picture = "1", text = 0 },

    [2] = { map = "arena", drops = "drops_survival", picture = "2", text = 0 },
    [3] = { map = "ring", drops = "drops_survival", picture = "2", text = 0 },
    [4] = { map = "quarry", drops = "drops_survival", picture = "3", text = 0 },
    [5] = { map = "maze", drops = "drops_survival", picture = "4", text = 0 },
    [6] = { map = "pit", drops = "drops_survival", picture = "3", text = 0 },

    [10] = { map = "yard", drops = "drops_adventure", picture = "1", text = 0 },
    [11] = { map = "crypt", drops = "drops_adventure", picture = "2", text = 0 },
    [12] = { map = "chapel", drops = "drops_adventure", picture = "3", text = 0 },
    [13] = { map = "ossuary", drops = "drops_adventure", picture = "4", text = 0 },
    [33] = { map = "threshold", drops = "drops_title", picture = "3", text = 0 },
    [34] = { map = "keep", drops = "drops_adventure", picture = "1", text = 0 },
    [43] = { map = "dawn", drops = "drops_title", picture = "2", text = 0 },

    -- The winter campaign climbs from the frozen pass (101) to the ice golem's hall (112).
    [101] = { map = "pass", drops = "drops_winter", picture = "3", text = 0 },
    [102] = { map = "drifts", drops = "drops_winter", picture = "3", text = 0 },
    [103] = { map = "frozenlake", drops = "drops_winter", picture = "1", text = 0 },
    [104] = { map = "pinewood", drops = "drops_winter", picture = "2", text = 0 },
    [105] = { map = "snowhamlet", drops = "drops_winter", picture = "3", text = 0 },
    [106] = { map = "icecaves", drops = "drops_winter", picture = "1", text = 0 },
    [107] = { map = "icebridge", drops = "drops_winter", picture = "2", text = 0 },
    [108] = { map = "frozenfalls", drops = "drops_winter", picture = "3", text = 0 },
    [109] = { map = "glacier", drops = "drops_winter", picture = "1", text = 0 },
    [110] = { map = "frostbarrow", drops = "drops_winter", picture = "2", text = 0 },
    [111] = { map = "icegate", drops = "drops_winter", picture = "3", text = 0 },
    [112] = { map = "golemhall", drops = "drops_winter", picture = "2", text = 0 },
}

-- Any other index: the title level, so the game always has somewhere to go.
local fallback = contexts[1]

-- Results, in order: loading text id, transition type, loading picture suffix, transition
-- path, level script, level file.
function setupTransition(index)
    local c = contexts[index] or fallback
    local transitionType = 0
    if index >= 2 and index <= 6 then transitionType = 1 elseif index > 100 then transitionType = 2 end
    return c.text, transitionType, c.picture, " ", SCRIPTS .. c.drops .. ".lua", LEVELS .. c.map .. ".level"
end

-- health, move speed (doubled by the game), sight (times 5), body depth, body width,
-- immunity (1 plain, 2 charm, 4 fire, 8 electric, 16 ice, 32 blast), special deaths (1: may
-- shatter and blow apart). The electric zombie takes lightning: "Overload" is earned by
-- shocking 25 of them.
local enemies = {
    zombie        = { 60,  6, 100, 100, 30,  0, 1 },
    werewolf      = { 90, 10, 120, 100, 40,  0, 1 },
    mime          = { 70,  8, 110, 100, 30,  0, 1 },
    shadow        = { 60,  9, 140, 100, 30,  0, 0 },
    ghoul         = { 80,  7, 100, 100, 30,  0, 1 },
    rat           = { 15, 12,  90,  40, 20,  0, 1 },
    fortune       = { 120, 0, 150, 100, 50,  2, 0 },
    vorar         = { 300, 9, 150, 100, 40, 63, 0 },
    shadowlucas   = { 900, 8, 200, 100, 50,  2, 0 },
    electrozombie = { 80,  6, 100, 100, 30,  0, 1 },
    fastzombie    = { 40, 12, 120, 100, 30,  0, 1 },
    iceghoul      = { 90,  7, 110, 100, 30, 16, 1 },
    ghost         = { 50,  8, 150, 100, 30,  0, 0 },
    golem         = { 1200, 5, 200, 100, 80, 18, 0 },
    lucasorb      = { 25, 11, 160,  40, 20,  0, 0 },
    snowtrail     = { 200, 4, 160, 100, 50, 16, 0 },
    icerat        = { 20, 12,  90,  40, 20, 16, 1 },
    winterwolf    = { 100, 11, 120, 100, 40, 16, 1 },
}

function getEnemyInfo(type)
    local e = enemies[type]
    if not e then return end
    return e[1], e[2], e[3], e[4], e[5], e[6], e[7]
end

local SOUNDS = "game/data/audio/sounds/"
local PARTICLES = "game/data/images/particles/"

-- damage per hit, attack range, attack frame, ranged value (projectile speed; 0 melee),
-- projectile sound, projectile image (the golem's: the animation of one of its spikes).
local attacks = {
    zombie        = { 8,   60, 12,  0 },
    werewolf      = { 14,  70, 10,  0 },
    mime          = { 10,  60, 12,  0 },
    shadow        = { 12,  65, 11,  0 },
    ghoul         = { 12,  60, 12,  0 },
    rat           = { 4,   40,  6,  0 },
    fortune       = { 0,    0, 12,  0 },
    vorar         = { 20,  80, 12,  0 },
    shadowlucas   = { 25, 400, 14, 14, SOUNDS .. "coilgun_01.wav", PARTICLES .. "particle15.png" },
    electrozombie = { 10,  90, 12,  0 },
    fastzombie    = { 30,  50,  8,  0 },
    iceghoul      = { 10, 350, 14, 10, SOUNDS .. "ice_ray.wav", PARTICLES .. "ice_blast.png" },
    ghost         = { 10,  60, 10,  0 },
    golem         = { 30, 450, 16, 12, SOUNDS .. "ice_ray.wav", "game/data/compress/xml_bin/icespike.bin" },
    lucasorb      = { 6,  300,  8, 12, SOUNDS .. "coilgun_01.wav", PARTICLES .. "particle.png" },
    snowtrail     = { 0,    0, 12,  0 },
    icerat        = { 5,   40,  6,  0 },
    winterwolf    = { 15,  70, 10,  0 },
}

function getEnemyAttackInfo(type)
    local a = attacks[type]
    if not a then return end
    return a[1], a[2], a[3], a[4], a[5] or " ", a[6] or " "
end

-- red, green, blue of the blood decal, HUD blood-pulse chance in percent, decal offset.
local blood = {
    zombie        = { 110,  20,  10, 20, 20 },
    werewolf      = { 150,  10,  10, 25, 25 },
    mime          = { 200, 200, 200, 15, 20 },
    shadow        = {  40,  20,  60, 10, 15 },
    ghoul         = {  60, 110,  20, 20, 20 },
    rat           = { 140,  10,  10,  5, 10 },
    fortune       = {  90,  70,  40,  0,  0 },
    vorar         = { 150,  10,  10,  0, 20 },
    shadowlucas   = {  40,  20,  60, 50, 30 },
    electrozombie = {  60, 120, 200, 20, 20 },
    fastzombie    = { 130,  30,  10, 40, 30 },
    iceghoul      = { 120, 180, 230, 20, 20 },
    ghost         = { 200, 220, 255,  5, 10 },
    golem         = { 150, 200, 255, 60, 40 },
    lucasorb      = {  90,  40, 120,  0, 10 },
    snowtrail     = { 220, 230, 255, 30, 30 },
    icerat        = { 120, 180, 230,  5, 10 },
    winterwolf    = { 150, 170, 200, 25, 25 },
}

-- The game reads the colour back to front: the first result is the last component.
function getEnemyBloodInfo(type)
    local b = blood[type]
    if not b then return end
    return b[3], b[2], b[1], b[4], b[5]
end
