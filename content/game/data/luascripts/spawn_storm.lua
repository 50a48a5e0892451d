-- A grave that releases electric zombies, and fast zombies that burst once it is half
-- broken.
-- setupSpawnPoint gets the health in percent and answers: an unused number, the attack
-- animation speed, the health factor, the move factor and the projectile speed scale of the
-- released enemies, the composition of the grave's animation (0 whole, 1 broken) and the
-- enemy type.
function setupSpawnPoint(health)
    if health >= 50 then
        return 0, 1.0, 1.0, 1.0, 1.0, 0, "electrozombie"
    end
    return 0, 1.3, 0.9, 1.2, 1.0, 1, "fastzombie"
end

-- Asked after each hit: a new set-up when the health falls past one half.
function spawnChange(old, new)
    if old >= 50 and new < 50 then return 1 end
    return 0
end
