-- Drop table of the adventure levels. Kind k drops item k (1 money, 2 clone, 3 bounce,
-- 4 acid, 5 nothing, 6 potion, 7 grenade launcher, 8 machine gun, 9 coil gun); each rate is
-- a per-mille weight of one roll per kill, and what the rates leave below 1000 drops nothing.
local rates = { 150, 15, 15, 15, 0, 40, 10, 10, 10 }

function setupDropAmounts() return #rates, 10 end

-- The game takes the results back to front: the first kind comes last.
function setupDropRates()
    local reversed = {}
    for i = 1, #rates do reversed[i] = rates[#rates + 1 - i] end
    return unpack(reversed)
end
