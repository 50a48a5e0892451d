-- The level props' atlas (see content/kits/level_props.kit.lua for the cells): gravestones
-- whole, cracked and broken; the torch post; banners whole, torn and in rags; ice statues
-- whole, cracked and shattered; the spawn grave whole and broken; the exit door shut and open.
local S = 64

local function stone(c, x, y, stage)
  local top = y + 10 + stage * 10
  c:polygon({ x + 18, y + 58, x + 18, top + 8, x + 32, top, x + 46, top + 8, x + 46, y + 58 }, { 120, 118, 124 })
  c:rect(x + 14, y + 56, 36, 6, { 80, 76, 70 })
  c:line(x + 26, top + 14, x + 38, top + 14, 2, { 70, 68, 74 })
  c:line(x + 32, top + 8, x + 32, top + 24, 2, { 70, 68, 74 })
  if stage >= 1 then c:line(x + 22, top + 6, x + 40, y + 50, 2, { 40, 38, 42 }) end
  if stage >= 2 then c:polygon({ x + 10, y + 62, x + 20, y + 52, x + 28, y + 62 }, { 110, 108, 114 }) end
end

local function banner(c, x, y, stage)
  c:rect(x + 30, y + 6, 4, 56, { 90, 70, 50 })
  c:rect(x + 14, y + 8, 36, 4, { 90, 70, 50 })
  local bottom = y + 48 - stage * 12
  c:polygon({ x + 16, y + 12, x + 48, y + 12, x + 48, bottom, x + 32, bottom - 6, x + 16, bottom },
    { 150 - stage * 20, 30, 40 })
  c:circle(x + 32, y + 26, 6, { 220, 180, 60 })
end

local function statue(c, x, y, stage)
  local h = 50 - stage * 14
  c:polygon({ x + 20, y + 60, x + 24, y + 60 - h, x + 32, y + 56 - h - 6, x + 40, y + 60 - h, x + 44, y + 60 },
    { 170, 215, 240, 230 })
  c:circle(x + 32, y + 56 - h - 2, 6, { 200, 235, 255, 230 })
  if stage >= 1 then c:line(x + 26, y + 60 - h + 10, x + 38, y + 58, 1, { 90, 140, 190 }) end
end

local function spawnGrave(c, x, y, broken)
  c:rect(x + 8, y + 40, 48, 20, { 70, 56, 44 })
  c:noise(x + 8, y + 40, 48, 20, 4, 17, 2, { 50, 40, 32 }, { 100, 80, 60 }, true)
  if broken then
    c:polygon({ x + 10, y + 40, x + 30, y + 30, x + 28, y + 42 }, { 120, 118, 124 })
  else
    c:rect(x + 14, y + 8, 36, 34, { 120, 118, 124 })
    c:circle(x + 32, y + 20, 8, { 90, 200, 120, 160 })
  end
end

local function door(c, x, y, open)
  c:rect(x + 10, y + 4, 44, 58, { 60, 50, 44 })
  if open then
    c:rect(x + 16, y + 10, 32, 52, { 10, 8, 12 })
    c:circle(x + 32, y + 40, 14, c:radial(x + 32, y + 40, 14, { 120, 200, 255, 200 }, { 60, 120, 255, 0 }))
  else
    c:rect(x + 16, y + 10, 32, 52, { 110, 78, 48 })
    c:line(x + 32, y + 10, x + 32, y + 62, 2, { 70, 50, 30 })
    c:circle(x + 42, y + 38, 3, { 220, 190, 80 })
  end
end

return {
  width = 256, height = 256,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    for stage = 0, 2 do
      stone(c, stage * S, 0, stage)
      banner(c, stage * S, S, stage)
      statue(c, stage * S, 2 * S, stage)
    end
    c:rect(3 * S + 28, 20, 8, 44, { 80, 60, 40 })
    c:rect(3 * S + 24, 16, 16, 6, { 60, 50, 40 })
    spawnGrave(c, 0, 3 * S, false)
    spawnGrave(c, S, 3 * S, true)
    door(c, 2 * S, 3 * S, false)
    door(c, 3 * S, 3 * S, true)
  end,
}
