-- Loading picture 2: a frozen lake at night, the moon and its reflection, falling snow.
local W, H = 512, 256

return {
  width = W,
  height = H,
  draw = function(canvas)
    canvas:fill(canvas:linear(0, 0, 0, 150, "#0b1330", "#29406b"))
    -- Stars, placed by the canvas's own noise so the picture is the same every build.
    for i = 0, 90 do
      local x = math.floor(canvas:noiseAt(i, 1, 5) * W)
      local y = math.floor(canvas:noiseAt(i, 2, 5) * 130)
      canvas:set(x, y, { 230, 236, 255, 255 })
    end
    canvas:circle(150, 60, 30, canvas:radial(150, 60, 30, "#fffbe8", "#d9dcc8"))
    canvas:circle(150, 60, 44, { 255, 255, 230, 40 })
    -- Far shore.
    canvas:polygon({ 0, 150, 60, 132, 140, 142, 230, 126, 330, 140, 420, 128, 512, 146, 512, 156, 0, 156 }, "#101a2c")
    -- Ice.
    canvas:rect(0, 156, W, H - 156, canvas:linear(0, 156, 0, H, "#3a5680", "#8aa6c8"))
    canvas:noise(0, 156, W, H - 156, 10, 23, 2, { 255, 255, 255, 0 }, { 255, 255, 255, 60 })
    canvas:rect(138, 160, 24, 70, { 255, 250, 220, 60 })
    canvas:rect(144, 164, 12, 50, { 255, 250, 220, 80 })
    for i = 0, 140 do
      local x = canvas:noiseAt(i, 7, 9) * W
      local y = canvas:noiseAt(i, 8, 9) * H
      canvas:circle(x, y, 1 + canvas:noiseAt(i, 9, 9) * 1.5, { 255, 255, 255, 200 })
    end
  end,
}
