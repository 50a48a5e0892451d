-- The winter campaign's shop, page 2 of 3.
return kit("menu").upgradePage(2, true)
