/*
 * Asks a spawn point's script for its set-up and whether a health change calls for a new one.
 * Results are gathered in locals and reach the members and the caller's variables only after the
 * whole call has succeeded.
 */
#include "script/ilua_dv_spawn_point.h"

#include "script/hook_call.h"

using script::callHook;
using script::readHookInt;
using script::readHookText;
using script::readNonNegativeFloat;
using script::readNonNegativeOrZero;

bool iLua_DV_SpawnPoint::setupSpawnPoint(int id, float& out1, float& out2, float& out3, float& out4, float& out5) {
    // Seeded with the caller's numbers, so an unusable result writes the old one back.
    float values[5] = {out1, out2, out3, out4, out5};
    std::string type;
    int value = 0;
    const bool ok = callHook(
        state_, "setupSpawnPoint", 7,
        [&](lua_State* L) {
            lua_pushnumber(L, id);
            return 1;
        },
        [&](lua_State* L) {
            auto text = readHookText(L, -1);
            // The fallback covers an answer that is no text; a failed call keeps the previous
            // enemyType_.
            type = text ? *text : "zombie";
            lua_pop(L, 1);
            value = readNonNegativeOrZero(L, -1);
            lua_pop(L, 1);
            // The five numbers are the script's first results, so popping from the top meets out5
            // first.
            for (int i = 4; i >= 0; --i) {
                readNonNegativeFloat(L, -1, values[i]);
                lua_pop(L, 1);
            }
        });
    if (!ok) return false;
    enemyType_ = std::move(type);
    spawnValue_ = value;
    out1 = values[0];
    out2 = values[1];
    out3 = values[2];
    out4 = values[3];
    out5 = values[4];
    return true;
}

bool iLua_DV_SpawnPoint::spawnChange(int oldPercent, int newPercent) {
    bool change = false;
    callHook(
        state_, "spawnChange", 1,
        [&](lua_State* L) {
            lua_pushnumber(L, oldPercent);
            lua_pushnumber(L, newPercent);
            return 2;
        },
        [&](lua_State* L) {
            int value;
            // A Lua true is not a number and counts as no; 0.4 rounds to 0 and does too.
            change = readHookInt(L, -1, value) && value != 0;
            lua_pop(L, 1);
        });
    return change;
}
