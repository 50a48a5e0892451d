-- The shop, page 3 of 3.
return kit("menu").upgradePage(3, false)
