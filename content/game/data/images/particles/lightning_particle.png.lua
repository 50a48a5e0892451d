-- An electric spark, 32 x 32: a hot white core with a short zig-zag through it and a bluish
-- glow, for the crackle of electric effects.
return {
  width = 32,
  height = 32,
  draw = function(c)
    c:circle(16, 16, 14, c:radial(16, 16, 14, {170, 210, 255, 150}, {120, 160, 255, 0}))
    c:line(6, 12, 13, 17, 1.5, {255, 255, 255, 230})
    c:line(13, 17, 19, 13, 1.5, {255, 255, 255, 230})
    c:line(19, 13, 26, 19, 1.5, {255, 255, 255, 230})
    c:circle(16, 16, 4, c:radial(16, 16, 4, {255, 255, 255, 255}, {255, 255, 255, 0}))
  end,
}
