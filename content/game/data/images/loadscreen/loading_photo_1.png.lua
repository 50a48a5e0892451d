-- Loading picture 1: snowy hills under a pale dawn sky, a line of dark firs on the ridge.
local W, H = 512, 256

local function hill(canvas, baseY, amplitude, period, phase, colour)
  local points = { 0, H }
  for x = 0, W, 16 do
    points[#points + 1] = x
    points[#points + 1] = baseY + amplitude * math.sin(x / period + phase)
  end
  points[#points + 1] = W
  points[#points + 1] = H
  canvas:polygon(points, colour)
end

local function fir(canvas, x, baseY, height)
  local w = height * 0.45
  for tier = 0, 2 do
    local top = baseY - height + tier * height * 0.25
    local bottom = top + height * 0.45
    local half = w * (0.45 + tier * 0.25)
    canvas:polygon({ x, top, x - half, bottom, x + half, bottom }, "#1c2b33")
  end
  canvas:rect(x - 2, baseY - height * 0.1, 4, height * 0.12, "#2a1f1a")
end

return {
  width = W,
  height = H,
  draw = function(canvas)
    canvas:fill(canvas:linear(0, 0, 0, H * 0.7, "#9fb9d6", "#f1d9c9"))
    canvas:circle(380, 70, 26, { 255, 244, 224, 200 })
    hill(canvas, 150, 14, 60, 0.5, "#c9d8e6")
    for i = 0, 13 do
      local x = 20 + i * 37 + (i % 3) * 6
      local y = 150 + 14 * math.sin(x / 60 + 0.5)
      fir(canvas, x, y + 4, 34 + (i * 7) % 18)
    end
    hill(canvas, 196, 18, 90, 2.0, "#e8eff6")
    hill(canvas, 228, 10, 45, 4.0, "#ffffff")
    canvas:noise(0, 150, W, H - 150, 6, 11, 3, { 255, 255, 255, 0 }, { 200, 215, 235, 90 }, true)
  end,
}
