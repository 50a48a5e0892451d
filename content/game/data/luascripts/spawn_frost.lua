-- A cairn of the high passes: ice rats while it stands whole, winter wolves once it is split
-- open. setupSpawnPoint gets the health in percent and answers: an unused number, the attack
-- animation speed, the health factor, the move factor and the projectile speed scale of the
-- released enemies, the composition of its animation (0 whole, 1 split) and the enemy type.
function setupSpawnPoint(health)
    if health >= 50 then
        return 0, 1.0, 1.0, 1.0, 1.0, 0, "icerat"
    end
    return 0, 1.1, 0.9, 1.1, 1.0, 1, "winterwolf"
end

-- Asked after each hit: a new set-up when the health falls past one half.
function spawnChange(old, new)
    if old >= 50 and new < 50 then return 1 end
    return 0
end
