-- Drop table of the winter levels: as the adventure, plus the ice gun (17) and the flame
-- thrower (18). Kinds as in drops_adventure.lua; 10 to 16 drop nothing or specials.
local rates = { 150, 15, 15, 15, 0, 40, 10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 8, 12 }

function setupDropAmounts() return #rates, 15 end

function setupDropRates()
    local reversed = {}
    for i = 1, #rates do reversed[i] = rates[#rates + 1 - i] end
    return unpack(reversed)
end
