-- The enemies' character kit: one rig and one sheet layout for every enemy type. A type is a
-- palette, a silhouette (size and a few shape numbers) and its attack frame; the kit builds
-- its sheet image and its walk, attack and death animations, eight rows each (one per
-- facing), and the enemies' shared effect animations.
--
-- What the game reads by number is fixed here: row r of every file is facing r; layer 0 of
-- every composition is the muzzle (a pure parent the ranged weapons fire from); deaths play
-- once; an attack lasts past its type's attack frame (the golem's past its summon at 20).
-- Compositions are 200 x 250, centred on the ground point (100, 125): the game centres the
-- box on the enemy's position and measures the muzzle from (100, 125), so the figure, its
-- feet on that point (FEET_Y), stands where the enemy is, on the line of the hero and the
-- level's objects, and its shots leave from the muzzle drawn.
local K = {}

local SHEETS = "game/data/images/enemies/"
local EFFECTS = SHEETS .. "enemy_effects"

-- palette: body, dark (outline and limbs), light (face and highlight); shape: scale of the
-- body, head size, ears or horns, hunch; attack: the frame the weapon fires at.
K.types = {
  zombie        = { body = {110, 140, 90},  dark = {40, 55, 35},   light = {200, 210, 170}, scale = 1.0,  head = 9,  attack = 12 },
  werewolf      = { body = {120, 90, 60},   dark = {50, 35, 25},   light = {220, 190, 150}, scale = 1.15, head = 10, ears = true, attack = 10 },
  mime          = { body = {235, 235, 240}, dark = {30, 30, 35},   light = {255, 255, 255}, scale = 0.95, head = 9,  attack = 12 },
  shadow        = { body = {60, 40, 90},    dark = {20, 10, 35},   light = {150, 120, 200}, scale = 1.05, head = 8,  attack = 11 },
  ghoul         = { body = {90, 130, 50},   dark = {35, 55, 20},   light = {190, 220, 130}, scale = 1.0,  head = 8,  hunch = 6, attack = 12 },
  rat           = { body = {130, 100, 90},  dark = {60, 40, 35},   light = {220, 180, 170}, scale = 0.55, head = 7,  ears = true, attack = 6 },
  fortune       = { body = {150, 60, 140},  dark = {60, 20, 55},   light = {240, 200, 90},  scale = 1.2,  head = 11, attack = 12 },
  vorar         = { body = {200, 150, 60},  dark = {90, 60, 20},   light = {255, 230, 160}, scale = 1.3,  head = 11, horns = true, attack = 12 },
  shadowlucas   = { body = {50, 30, 80},    dark = {15, 5, 30},    light = {200, 80, 220},  scale = 1.35, head = 11, horns = true, attack = 14 },
  electrozombie = { body = {80, 130, 190},  dark = {25, 45, 80},   light = {200, 235, 255}, scale = 1.0,  head = 9,  attack = 12 },
  fastzombie    = { body = {170, 90, 50},   dark = {70, 30, 15},   light = {250, 190, 120}, scale = 0.9,  head = 8,  hunch = 4, attack = 8 },
  iceghoul      = { body = {130, 190, 220}, dark = {40, 80, 110},  light = {230, 250, 255}, scale = 1.0,  head = 8,  hunch = 6, attack = 14 },
  ghost         = { body = {210, 225, 250}, dark = {110, 130, 170}, light = {255, 255, 255}, scale = 1.0, head = 10, attack = 10 },
  golem         = { body = {160, 200, 235}, dark = {60, 90, 130},  light = {235, 250, 255}, scale = 1.6,  head = 10, attack = 16, frames = 28 },
  lucasorb      = { body = {120, 60, 170},  dark = {45, 20, 70},   light = {230, 170, 255}, scale = 0.6,  head = 12, attack = 8 },
  snowtrail     = { body = {235, 240, 250}, dark = {150, 170, 200}, light = {255, 255, 255}, scale = 1.1, head = 0,  attack = 12 },
  icerat        = { body = {150, 200, 230}, dark = {50, 90, 120},  light = {230, 250, 255}, scale = 0.55, head = 7,  ears = true, attack = 6 },
  winterwolf    = { body = {200, 210, 225}, dark = {80, 95, 120},  light = {250, 252, 255}, scale = 1.15, head = 10, ears = true, attack = 10 },
}

local ROWS = 8
local WIDTH, HEIGHT = 200, 250
-- The muzzle point in composition pixels of a figure facing right (a mirrored row mirrors
-- it); the game takes it less (100, 125).
local MUZZLE_X, MUZZLE_Y = 124, 95
-- The bottom of the body's cell picture (its anchor) lands here: the figure's feet.
local FEET_Y = 125

local function spec(name)
  local t = K.types[name]
  if not t then error("character kit: no type '" .. tostring(name) .. "'") end
  return t
end

-- The facing of row r as a turn of the sheet: the rows that face left on the screen are
-- mirrored. On screen the rows walk 0 down, 1 down-left, 2 down-right, 3 left, 4 right,
-- 5 up, 6 up-left and 7 up-right; the sheet's figure faces right.
local function mirrored(row) return row == 1 or row == 3 or row == 6 end

-- ---- the sheet: 128 x 64; body (0, 0, 48, 64), limb (48, 0, 32, 12) jointed at (54, 6),
-- head (48, 16, 28, 28)

function K.sheet(name)
  local t = spec(name)
  return {
    width = 128,
    height = 64,
    draw = function(c)
      local body, dark, light = t.body, t.dark, t.light
      -- the body: a rounded torso, a dark outline, the light from the upper left
      c:circle(24, 38, 18, c:radial(18, 30, 22, light, body))
      c:ring(24, 38, 18, 2, dark)
      if t.hunch then c:circle(24, 24, t.hunch, body) end
      -- the limb: a bar with its joint at the left end, two pixels clear of the body's
      -- cell so a turned body does not pick up its edge
      c:line(54, 6, 75, 6, 8, c:linear(48, 0, 48, 12, body, dark))
      c:circle(54, 6, 4, dark)
      -- the head: a disc with two eyes; ears or horns on top
      if t.head > 0 then
        c:circle(62, 30, t.head, c:radial(59, 27, t.head + 2, light, body))
        c:ring(62, 30, t.head, 1.5, dark)
        c:circle(58, 29, 1.6, dark)
        c:circle(66, 29, 1.6, dark)
        if t.ears then
          c:polygon({54, 22, 57, 14, 60, 21}, dark)
          c:polygon({64, 21, 67, 14, 70, 22}, dark)
        end
        if t.horns then
          c:line(55, 22, 51, 15, 3, light)
          c:line(69, 22, 73, 15, 3, light)
        end
      end
    end,
  }
end

-- ---- the rig

local function key(frame, x, y, fields)
  local k = { frame = frame, x = x, y = y }
  for name, v in pairs(fields or {}) do k[name] = v end
  return k
end

-- One composition: layer 0 the muzzle, then the head, the arm and the body (drawn last to
-- first: the body behind). pose(f) gives bob, arm turn, body turn, opacity and scale.
local function composition(name, row, frames, fps, once, pose)
  local t = spec(name)
  local sheet = SHEETS .. name
  local s = 100 * t.scale
  local flip = mirrored(row) and -1 or 1
  local muzzle, head, arm, body = {}, {}, {}, {}
  for f = 0, frames - 1 do
    local p = pose(f)
    local scale = s * (p.scale or 1)
    muzzle[#muzzle + 1] = key(f, 100 + (MUZZLE_X - 100) * flip, MUZZLE_Y + p.bob)
    body[#body + 1] = key(f, 100, FEET_Y + p.bob, { anchorX = 24, anchorY = 56, scaleX = scale * flip, scaleY = scale,
                                                 rotation = p.body * flip, opacity = p.opacity })
    -- The shoulder at the middle of the body, whatever the type's size.
    arm[#arm + 1] = key(f, 100 + 8 * flip * t.scale, FEET_Y - 18 * t.scale + p.bob,
                        { anchorX = 54, anchorY = 6, scaleX = scale * flip, scaleY = scale, rotation = p.arm * flip,
                          opacity = p.opacity })
    head[#head + 1] = key(f, 100, FEET_Y - 34 * t.scale + p.bob, { anchorX = 62, anchorY = 30, scaleX = scale * flip,
                                                                 scaleY = scale, rotation = p.body * flip,
                                                                 opacity = p.opacity })
  end
  local layers = {
    { name = "muzzle", width = 4, height = 4, keys = muzzle },
  }
  if t.head > 0 then
    layers[#layers + 1] = { name = "head", source = sheet, sourceX = 48, sourceY = 16, width = 28, height = 28, keys = head }
  end
  layers[#layers + 1] = { name = "arm", source = sheet, sourceX = 48, sourceY = 0, width = 32, height = 12, keys = arm }
  layers[#layers + 1] = { name = "body", source = sheet, sourceX = 0, sourceY = 0, width = 48, height = 64, keys = body }
  return { loop = not once, fps = fps, width = WIDTH, height = HEIGHT, layers = layers }
end

local function animation(name, frames, fps, once, pose)
  local compositions = {}
  for row = 0, ROWS - 1 do compositions[#compositions + 1] = composition(name, row, frames, fps, once, pose) end
  return { sources = { SHEETS .. name }, compositions = compositions }
end

function K.walk(name)
  return animation(name, 8, 12, false, function(f)
    local a = 2 * math.pi * f / 8
    return { bob = 3 * math.sin(a), arm = 25 * math.sin(a), body = 4 * math.sin(a), opacity = 100 }
  end)
end

-- The swing peaks at the attack frame, when the weapon fires.
function K.attack(name)
  local t = spec(name)
  local frames = t.frames or math.max(t.attack + 6, 18)
  return animation(name, frames, 15, true, function(f)
    local u = f / t.attack
    local swing = u <= 1 and (-40 + 130 * u) or (90 - 90 * (f - t.attack) / (frames - t.attack))
    return { bob = -2 * math.sin(math.pi * math.min(u, 1)), arm = swing, body = 8 * math.min(u, 1), opacity = 100 }
  end)
end

function K.death(name)
  return animation(name, 14, 12, true, function(f)
    local u = f / 13
    return { bob = 20 * u, arm = 70 * u, body = 85 * u, opacity = 100 - 90 * u * u }
  end)
end

-- ---- shared effects

-- The golem crumbling into snow: it sinks, widens and fades (played backwards, it re-forms).
function K.golemSplit()
  return animation("golem", 16, 12, true, function(f)
    local u = f / 15
    return { bob = 30 * u, arm = 60 * u, body = 10 * u, opacity = 100 - 95 * u, scale = 1 + 0.3 * u }
  end)
end

-- An effects sheet: shards (0, 0, 16, 16), a burst (16, 0, 32, 32), a spike (48, 0, 24, 64).
function K.effectsSheet()
  return {
    width = 128,
    height = 64,
    draw = function(c)
      c:polygon({8, 0, 16, 8, 8, 16, 0, 8}, c:linear(0, 0, 16, 16, {240, 250, 255}, {120, 180, 230}))
      c:circle(32, 16, 15, c:radial(30, 14, 16, {255, 240, 200}, {200, 60, 20, 0}))
      c:polygon({60, 0, 72, 64, 48, 64}, c:linear(48, 0, 72, 64, {250, 255, 255}, {110, 170, 220}))
      c:line(60, 4, 56, 60, 2, {255, 255, 255, 180})
    end,
  }
end

-- A burst of pieces from one sheet region, eight rows, played once.
local function burst(region, frames, spin)
  local compositions = {}
  for row = 0, ROWS - 1 do
    -- The muzzle is keyed at every frame: layer 0's last key sets the frame count.
    local muzzle = {}
    for f = 0, frames - 1 do muzzle[#muzzle + 1] = key(f, MUZZLE_X, MUZZLE_Y) end
    local layers = { { name = "muzzle", width = 4, height = 4, keys = muzzle } }
    for piece = 1, 6 do
      local a = 2 * math.pi * piece / 6 + row * 0.3
      local keys = {}
      for f = 0, frames - 1 do
        local u = f / (frames - 1)
        keys[#keys + 1] = key(f, 100 + math.cos(a) * 50 * u, FEET_Y - 10 + math.sin(a) * 30 * u - 40 * u * (1 - u),
                              { anchorX = region.ax, anchorY = region.ay, rotation = spin * u * piece,
                                opacity = 100 - 100 * u })
      end
      layers[#layers + 1] = { name = "piece" .. piece, source = EFFECTS, sourceX = region.x, sourceY = region.y,
                              width = region.w, height = region.h, keys = keys }
    end
    compositions[#compositions + 1] = { loop = false, fps = 12, width = WIDTH, height = HEIGHT, layers = layers }
  end
  return { sources = { EFFECTS }, compositions = compositions }
end

-- A frozen enemy shattering into shards.
function K.freezeShatter() return burst({ x = 0, y = 0, w = 16, h = 16, ax = 8, ay = 8 }, 12, 180) end

-- An enemy blown apart by a blast; also the fast zombie's own death (the same file).
function K.blastDeath() return burst({ x = 16, y = 0, w = 32, h = 32, ax = 32, ay = 16 }, 12, 90) end

-- One ice spike rising out of the ground, holding, and sinking back, played once.
function K.iceSpike()
  local keys = {}
  local frames = 40
  for f = 0, frames - 1 do
    local rise = math.min(f / 6, 1) * math.min((frames - 1 - f) / 10, 1)
    keys[#keys + 1] = key(f, 100, FEET_Y, { anchorX = 60, anchorY = 64, scaleX = 100, scaleY = 100 * rise })
  end
  return {
    sources = { EFFECTS },
    compositions = { { loop = false, fps = 20, width = WIDTH, height = HEIGHT,
                       layers = { { name = "spike", source = EFFECTS, sourceX = 48, sourceY = 0, width = 24,
                                    height = 64, keys = keys } } } },
  }
end

return K
