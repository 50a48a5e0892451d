-- The picture of a message spot on the HUD: a scroll with a quill, 64 x 64, touched to open
-- the message's menu.
return {
  width = 64,
  height = 64,
  draw = function(c)
    c:rect(10, 12, 44, 40, c:linear(0, 12, 0, 52, { 240, 225, 185, 240 }, { 200, 175, 130, 240 }))
    c:circle(10, 32, 6, { 180, 150, 100, 255 })
    c:circle(54, 32, 6, { 180, 150, 100, 255 })
    for i = 0, 3 do c:line(18, 20 + i * 8, 46, 20 + i * 8, 2, { 90, 70, 50, 255 }) end
    c:line(40, 50, 56, 8, 3, { 90, 60, 120, 255 })
  end,
}
