-- The splash screen's backdrop: a violet night sky over a row of dark hills, a pale moon,
-- stars and a low mist. It fills the 1024 x 768 screen.
local W, H = 1024, 768

local hills = { 0, H }
for x = 0, W, 32 do
  local y = 600 - 40 * math.sin(x / 150) - 25 * math.sin(x / 53 + 1.3)
  hills[#hills + 1] = x
  hills[#hills + 1] = y
end
hills[#hills + 1] = W
hills[#hills + 1] = H

return {
  width = W,
  height = H,
  draw = function(c)
    c:fill(c:linear(0, 0, 0, H, {36, 14, 72}, {120, 36, 110}))
    -- Stars, denser towards the top, at fixed places so the image is the same every pack.
    for i = 1, 120 do
      local x = (i * 397) % W
      local y = (i * 211) % 430
      local r = 0.7 + (i % 3) * 0.45
      c:circle(x + 0.5, y + 0.5, r, {255, 240, 255, 120 + (i % 5) * 25})
    end
    -- The moon with a soft halo.
    c:circle(820, 150, 110, c:radial(820, 150, 110, {230, 200, 255, 70}, {230, 200, 255, 0}))
    c:circle(820, 150, 64, c:radial(800, 130, 80, {255, 250, 255}, {214, 196, 236}))
    c:circle(842, 166, 12, {196, 176, 222, 160})
    c:circle(800, 128, 8, {200, 182, 226, 140})
    -- Mist over the hills.
    c:rect(0, 440, W, 240, c:linear(0, 440, 0, 640, {190, 120, 190, 0}, {190, 120, 190, 70}))
    c:noise(0, 520, W, 160, 40, 11, 3, {150, 70, 150, 0}, {190, 120, 190, 40})
    c:polygon(hills, {26, 8, 36})
  end,
}
