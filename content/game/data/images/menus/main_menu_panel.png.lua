-- The dark panel behind the title screen's entries, with a thin frosted frame.
local W, H = 400, 360

return {
  width = W,
  height = H,
  draw = function(c)
    c:rect(0, 0, W, H, {8, 12, 24, 170})
    c:rect(0, 0, W, 3, {170, 200, 230, 200})
    c:rect(0, H - 3, W, 3, {170, 200, 230, 200})
    c:rect(0, 0, 3, H, {170, 200, 230, 200})
    c:rect(W - 3, 0, 3, H, {170, 200, 230, 200})
  end,
}
