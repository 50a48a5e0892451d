-- The werewolf den: werewolves while it stands, faster and weaker ones once it is torn, and
-- its collapse when it falls. setupSpawnPoint gets the health in percent and answers: an
-- unused number, the attack animation speed, the health factor, the move factor and the
-- projectile speed scale of the released enemies, the composition of the den's animation
-- (1 standing, 2 torn, 4 the rubble; 3, the one before the rubble, is its collapse), and the
-- enemy type.
function setupSpawnPoint(health)
    if health <= 0 then
        return 0, 1.0, 1.0, 1.0, 1.0, 4, "werewolf"
    end
    if health >= 50 then
        return 0, 1.0, 1.0, 1.0, 1.0, 1, "werewolf"
    end
    return 0, 1.3, 0.8, 1.25, 1.0, 2, "werewolf"
end

-- A new set-up when the den is torn, and when it falls (so its rubble follows the collapse).
function spawnChange(old, new)
    if old >= 50 and new < 50 then return 1 end
    if old > 0 and new <= 0 then return 1 end
    return 0
end
