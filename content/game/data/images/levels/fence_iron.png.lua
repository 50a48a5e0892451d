-- A wrought-iron Fence, 128 x 128: black bars with spear tips and two rails over clear
-- ground, so what lies behind it shows through.
return {
  width = 128, height = 128,
  draw = function(c)
    c:clear({ 0, 0, 0, 0 })
    for i = 0, 7 do
      local x = 8 + i * 16
      c:rect(x - 2, 14, 4, 114, { 28, 26, 30 })
      c:polygon({ x - 5, 16, x, 2, x + 5, 16 }, { 36, 34, 40 })
    end
    c:rect(0, 30, 128, 5, { 32, 30, 34 })
    c:rect(0, 100, 128, 5, { 32, 30, 34 })
  end,
}
