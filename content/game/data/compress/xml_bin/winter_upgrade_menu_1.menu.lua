-- The winter campaign's shop, page 1 of 3.
return kit("menu").upgradePage(1, true)
