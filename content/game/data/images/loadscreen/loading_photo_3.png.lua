-- Loading picture 3: a stone gate in a snowstorm, torchlight in its arch.
local W, H = 512, 256

return {
  width = W,
  height = H,
  draw = function(canvas)
    canvas:fill(canvas:linear(0, 0, 0, H, "#47505e", "#a9b2bd"))
    canvas:noise(0, 0, W, H, 24, 5, 3, { 255, 255, 255, 0 }, { 255, 255, 255, 70 })
    -- Walls and towers.
    canvas:rect(0, 120, W, 100, "#3b3f46")
    canvas:rect(170, 70, 60, 150, "#33363c")
    canvas:rect(282, 70, 60, 150, "#33363c")
    for x = 170, 330, 20 do canvas:rect(x, 60, 12, 12, "#33363c") end
    -- The arch with its warm light.
    canvas:rect(230, 130, 52, 90, canvas:radial(256, 190, 60, "#ffcf7a", "#3a2412"))
    canvas:circle(256, 130, 26, canvas:radial(256, 150, 50, "#ffcf7a", "#3a2412"))
    canvas:noise(0, 120, W, 100, 8, 17, 2, { 0, 0, 0, 0 }, { 0, 0, 0, 60 }, true)
    -- Snow on the ground and in the air.
    canvas:rect(0, 214, W, H - 214, "#e9eef4")
    for i = 0, 220 do
      local x = canvas:noiseAt(i, 3, 4) * W
      local y = canvas:noiseAt(i, 4, 4) * H
      canvas:line(x, y, x - 3, y + 4, 1.5, { 255, 255, 255, 180 })
    end
  end,
}
