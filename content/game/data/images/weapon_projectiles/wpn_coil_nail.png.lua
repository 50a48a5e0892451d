-- The coilgun shot's sheet: normal, acid, clone and the bounce glow, top to bottom.
local sheet = kit("projectile_sheet")
return sheet.image(sheet.looks.coilgun)
