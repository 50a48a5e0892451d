-- The ice beam's strip, 128 x 32: u runs along the beam (the texture repeats and scrolls
-- that way), v across it. A bright white core fading to a pale blue edge, broken by noise
-- so the scrolling shows.
return {
  width = 128,
  height = 32,
  draw = function(c)
    c:rect(0, 0, 128, 32, c:linear(0, 0, 0, 16, {120, 190, 255, 0}, {170, 225, 255, 200}))
    c:rect(0, 16, 128, 16, c:linear(0, 16, 0, 32, {170, 225, 255, 200}, {120, 190, 255, 0}))
    c:rect(0, 12, 128, 8, c:linear(0, 12, 0, 16, {230, 245, 255, 120}, {255, 255, 255, 255}))
    c:rect(0, 16, 128, 4, {255, 255, 255, 255})
    c:noise(0, 0, 128, 32, 8, 17, 3, {150, 200, 255, 255}, {255, 255, 255, 255}, true)
  end,
}
