-- Drop table of the survival arenas: no money (the kill score is the money there), more
-- potions, modifiers and weapons. Kinds as in drops_adventure.lua.
local rates = { 0, 25, 25, 25, 0, 60, 20, 20, 20 }

function setupDropAmounts() return #rates, 0 end

function setupDropRates()
    local reversed = {}
    for i = 1, #rates do reversed[i] = rates[#rates + 1 - i] end
    return unpack(reversed)
end
