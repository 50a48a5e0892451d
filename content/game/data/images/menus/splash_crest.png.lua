-- The crest on the splash screen: a gold medallion with a dark rim and a crimson gem.
local S = 256
local C = S / 2

return {
  width = S,
  height = S,
  draw = function(c)
    c:circle(C, C + 4, 122, {0, 0, 0, 90})
    c:circle(C, C, 120, c:radial(C - 30, C - 30, 170, {255, 226, 120}, {196, 136, 22}))
    c:ring(C, C, 116, 5, {120, 72, 12})
    c:ring(C, C, 92, 3, {150, 96, 18})
    c:circle(C, C, 84, c:radial(C, C, 84, {78, 22, 52}, {40, 8, 30}))
    c:polygon({C, C - 64, C + 42, C, C, C + 64, C - 42, C}, c:linear(C, C - 64, C, C + 64, {236, 56, 76}, {136, 10, 30}))
    c:polygon({C, C - 64, C + 42, C, C, C - 8}, {255, 120, 140, 90})
    c:line(C - 14, C - 36, C - 4, C - 48, 3, {255, 220, 230, 200})
  end,
}
