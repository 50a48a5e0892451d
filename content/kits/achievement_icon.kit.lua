-- The achievement icons of the unlock popups and the achievement menu: a medal whose metal
-- tells the tier (bronze, silver, gold, platinum; other achievements get a colour of their
-- own from their name) with one of six signs on it, chosen from the name, so every icon
-- differs from its neighbours at a glance. 64 x 64.
local M = {}

local tiers = {
  bronze = { 205, 127, 50 }, silver = { 200, 205, 215 }, gold = { 255, 205, 60 }, platnum = { 180, 235, 245 },
}
local palette = { { 220, 70, 60 }, { 80, 170, 90 }, { 70, 130, 230 }, { 170, 90, 210 }, { 230, 150, 50 },
                  { 60, 180, 190 } }

local function hash(s)
  local h = 5381
  for i = 1, #s do h = (h * 33 + s:byte(i)) % 2147483647 end
  return h
end

local function shade(c, f) return { math.floor(c[1] * f), math.floor(c[2] * f), math.floor(c[3] * f), 255 } end

local signs = {
  function(c, ink) c:polygon({ 32, 16, 36, 28, 48, 28, 38, 36, 42, 48, 32, 40, 22, 48, 26, 36, 16, 28, 28, 28 }, ink) end,
  function(c, ink) c:ring(32, 32, 12, 4, ink); c:circle(32, 32, 4, ink) end,
  function(c, ink) c:line(20, 44, 44, 20, 5, ink); c:line(20, 20, 44, 44, 5, ink) end,
  function(c, ink) c:circle(32, 30, 11, ink); c:rect(26, 38, 12, 8, ink) end,
  function(c, ink) c:polygon({ 32, 16, 46, 44, 18, 44 }, ink) end,
  function(c, ink) c:rect(20, 20, 24, 24, ink); c:rect(26, 26, 12, 12, shade(ink, 0.4)) end,
}

function M.icon(name)
  local h = hash(name)
  local metal
  for tier, colour in pairs(tiers) do
    if name:sub(-#tier) == tier then metal = colour end
  end
  metal = metal or palette[h % #palette + 1]
  return {
    width = 64, height = 64,
    draw = function(c)
      c:circle(32, 32, 30, { 30, 20, 30, 255 })
      c:circle(32, 32, 28, c:radial(24, 22, 36, shade(metal, 1), shade(metal, 0.55)))
      c:ring(32, 32, 24, 2, shade(metal, 0.7))
      signs[math.floor(h / 7) % #signs + 1](c, { 40, 28, 36, 235 })
    end,
  }
end

return M
