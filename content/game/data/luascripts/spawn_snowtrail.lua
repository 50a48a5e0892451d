-- A cairn that lets out snow trails, the creeping drifts that only fire melts away, faster once
-- it is split. setupSpawnPoint gets the health in percent and answers: an unused number, the
-- attack animation speed, the health factor, the move factor and the projectile speed scale of
-- the released enemies, the composition of the cairn's animation (0 whole, 1 split) and the
-- enemy type.
function setupSpawnPoint(health)
    if health >= 50 then
        return 0, 1.0, 1.0, 1.0, 1.0, 0, "snowtrail"
    end
    return 0, 1.2, 0.9, 1.3, 1.0, 1, "snowtrail"
end

-- Asked after each hit: a new set-up when the health falls past one half.
function spawnChange(old, new)
    if old >= 50 and new < 50 then return 1 end
    return 0
end
