// A spawn point's own script (the path from the level file): which enemy type it releases,
// the five numbers of its set-up, and whether damage changes the set-up.
#pragma once

#include <string>

#include "script/lua_script.h"

class iLua_DV_SpawnPoint : public LuaScriptIphone_DV {
public:
    /// Asks the set-up for `id` (the health in percent): on success enemyType_ and spawnValue_
    /// change and each out value takes its usable result (a number ≥ 0).
    bool setupSpawnPoint(int id, float& out1, float& out2, float& out3, float& out4, float& out5);
    /// True when the script wants a new set-up after the health went from `oldPercent` to `newPercent`.
    bool spawnChange(int oldPercent, int newPercent);

    /// The composition of the spawn point's animation, from the last set-up.
    int spawnValue_ = 0;
    /// The enemy type name to release, from the last set-up.
    std::string enemyType_;
};
