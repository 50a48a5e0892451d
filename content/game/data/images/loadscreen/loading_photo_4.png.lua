-- Loading picture 4: a pine forest at dusk, a cabin window lit among the trunks.
local W, H = 512, 256

local function pine(canvas, x, baseY, height, colour)
  local half = height * 0.28
  canvas:polygon({ x, baseY - height, x - half, baseY, x + half, baseY }, colour)
  -- Snow caught on the left of each tier.
  for tier = 1, 3 do
    local y = baseY - height + tier * height * 0.24
    local w = half * tier / 3.2
    canvas:polygon({ x - w, y, x - w * 0.2, y - height * 0.08, x, y }, { 235, 242, 250, 200 })
  end
end

return {
  width = W,
  height = H,
  draw = function(canvas)
    canvas:fill(canvas:linear(0, 0, 0, 190, "#2d2a4a", "#c77d6a"))
    canvas:rect(0, 190, W, H - 190, canvas:linear(0, 190, 0, H, "#b9c4dc", "#eef2f8"))
    canvas:noise(0, 190, W, H - 190, 5, 29, 2, { 255, 255, 255, 0 }, { 120, 130, 160, 50 })
    -- The cabin.
    canvas:polygon({ 300, 150, 350, 120, 400, 150 }, "#f2f5fa")
    canvas:rect(308, 150, 84, 48, "#3a2a22")
    canvas:rect(340, 164, 20, 16, canvas:radial(350, 172, 16, "#ffd98a", "#c9822f"))
    canvas:circle(350, 172, 40, { 255, 200, 120, 30 })
    -- Trees far and near.
    for i = 0, 16 do
      local x = i * 33 + (i * 13) % 11
      if x < 290 or x > 410 then pine(canvas, x, 196, 60 + (i * 17) % 30, "#1e2836") end
    end
    for i = 0, 5 do pine(canvas, 20 + i * 95, 250, 120 + (i * 23) % 40, "#111820") end
  end,
}
