-- The shop, page 1 of 3.
return kit("menu").upgradePage(1, false)
