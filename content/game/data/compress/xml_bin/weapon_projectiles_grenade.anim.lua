-- The rows of the grenade shot's sheet (normal, acid, clone, bounce overlay), read by its weapon.
local sheet = kit("projectile_sheet")
return sheet.animation(sheet.looks.grenade)
