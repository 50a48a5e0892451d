// The context scripts: the context manager's "game/data/luascripts/contexts.lua" (transitions
// and enemy statistics) and each game context's level script (its drop table). A hook that
// fails leaves the caller's values as they were, except where a method says otherwise.
#pragma once

#include <string>

#include "script/icontext_container.h"
#include "script/lua_script.h"

/// The numbers of one enemy type; in and out of getEnemyInfo.
struct EnemyInfo {
    float health = 0.0f;
    float moveSpeed = 0.0f;
    float sightRadius = 0.0f;
    int bodyDepth = 0;
    int bodyWidth = 0;
    int immunity = 0;
    bool specialDeaths = false;
};

/// The weapon numbers of one enemy type; in and out of getEnemyAttackInfo.
struct EnemyAttackInfo {
    int damage = 0;
    float attackRange = 0.0f;
    int attackFrame = 0;
    /// Any integer; above 0 the enemy gets a ranged weapon with this projectile speed.
    int rangedValue = 0;
    std::string projectileSound;
    std::string projectileImage;
};

/// The blood of one enemy type; in and out of getEnemyBloodInfo.
struct EnemyBloodInfo {
    int colour[3] = {0, 0, 0};
    int pulseChance = 0;
    int decalOffset = 0;
};

class iLua_DV_Context : public LuaScriptIphone_DV {
public:
    /// The most drop kinds a level script may ask for; a larger count means no drops.
    static constexpr int kMaxDropRateCount = 4096;

    /// Fills `container` with what the script says context `index` is; false on failure.
    bool setupTransition(int index, IContextContainer& container);
    /// The number of weighted drop kinds and the money per money pickup.
    bool setupDropAmounts(int& count, int& moneyPerPickup);
    /// Fills rates[0..n) (the last result into rates[0]); every rate is 0 when the call fails.
    bool setupDropRates(int* rates, int n);
    /// Reads the type's numbers; sightRadius × 5 and moveSpeed × 2 afterwards, even on failure.
    bool getEnemyInfo(const std::string& type, EnemyInfo& info);
    bool getEnemyAttackInfo(const std::string& type, EnemyAttackInfo& info);
    bool getEnemyBloodInfo(const std::string& type, EnemyBloodInfo& info);
};
