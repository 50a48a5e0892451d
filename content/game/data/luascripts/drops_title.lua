-- Drop table of the levels without drops (the title level and the scenes): nothing drops.
function setupDropAmounts() return 0, 0 end
function setupDropRates() end
