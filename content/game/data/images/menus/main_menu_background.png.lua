-- The title screen's backdrop: a cold blue dusk over a graveyard hill with leaning stones.
local W, H = 1024, 768

local hill = { 0, H }
for x = 0, W, 32 do
  hill[#hill + 1] = x
  hill[#hill + 1] = 560 - 60 * math.sin((x + 120) / 260)
end
hill[#hill + 1] = W
hill[#hill + 1] = H

local function stone(c, x, y, w, h, lean)
  c:polygon({ x, y, x + w, y + lean, x + w, y + h, x, y + h }, {14, 20, 30})
  c:circle(x + w / 2, y + lean / 2, w / 2, {14, 20, 30})
end

return {
  width = W,
  height = H,
  draw = function(c)
    c:fill(c:linear(0, 0, 0, H, {16, 30, 64}, {70, 96, 128}))
    c:noise(0, 0, W, 360, 90, 5, 3, {40, 60, 100, 0}, {120, 140, 180, 60})
    c:polygon(hill, {20, 28, 40})
    stone(c, 120, 470, 40, 70, 6)
    stone(c, 230, 500, 30, 50, -5)
    stone(c, 760, 470, 44, 80, 8)
    stone(c, 880, 500, 28, 48, -4)
    c:rect(600, 420, 10, 110, {14, 20, 30})
    c:rect(578, 450, 54, 10, {14, 20, 30})
  end,
}
