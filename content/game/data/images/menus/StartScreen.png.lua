-- The tap-to-start picture, shown 480 x 320 in the middle of the screen when a menu
-- context has no menu to show.
local W, H = 480, 320

return {
  width = W,
  height = H,
  draw = function(c)
    c:fill(c:linear(0, 0, 0, H, {30, 14, 60}, {90, 30, 96}))
    c:circle(W / 2, H / 2 - 20, 80, c:radial(W / 2 - 20, H / 2 - 40, 110, {255, 226, 120}, {196, 136, 22}))
    c:circle(W / 2, H / 2 - 20, 52, {50, 12, 36})
    c:polygon({W / 2, H / 2 - 60, W / 2 + 26, H / 2 - 20, W / 2, H / 2 + 20, W / 2 - 26, H / 2 - 20}, {220, 40, 64})
    c:rect(140, H - 60, W - 280, 6, {255, 226, 120, 220})
  end,
}
