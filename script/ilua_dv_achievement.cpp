/*
 * Turns game events into calls of global Lua functions and hands back the achievement name that
 * results. Most hooks go through askName, which takes the script's text as the name;
 * onObjectDestruction instead collects bits in masks the caller owns and picks the name here. The
 * caller has to keep those masks between calls, since progress lives nowhere else. A name can then
 * be passed to getAchievementInfo for its record.
 */
#include "script/ilua_dv_achievement.h"

#include <cstdio>

#include "script/hook_call.h"

using script::callHook;
using script::noArguments;
using script::pushHookText;
using script::readHookInt;
using script::readHookNumber;
using script::readHookText;

namespace {

// A hook with one result that names an achievement; `called` tells whether the call succeeded.
template <class Push>
std::optional<std::string> askName(lua_State* L, const char* hook, Push push, bool* called = nullptr) {
    // Stays empty both when the call fails and when the answer is no text; only `called` tells the
    // two apart.
    std::optional<std::string> name;
    const bool ok = callHook(L, hook, 1, push, [&](lua_State* state) {
        name = readHookText(state, -1);
        lua_pop(state, 1);
    });
    if (called) *called = ok;
    return name;
}

} // namespace

void iLua_DV_Achievement::takeDamage() {
    // Asks for no results, so there is nothing to pop, and a failed call is simply ignored.
    callHook(state_, "takeDamage", 0, noArguments, [](lua_State*) {});
}

std::optional<std::string> iLua_DV_Achievement::enemyKill(const std::string& typeName, int elementFlags) {
    return askName(state_, "enemyKill", [&](lua_State* L) {
        pushHookText(L, typeName);
        lua_pushnumber(L, elementFlags);
        return 2;
    });
}

std::optional<std::string> iLua_DV_Achievement::levelEnd(const std::string& mapPath) {
    return askName(state_, "levelEnd", [&](lua_State* L) {
        pushHookText(L, mapPath);
        // The second argument is the constant 0, so the hook learns only the map from this call.
        lua_pushnumber(L, 0);
        return 2;
    });
}

std::optional<std::string> iLua_DV_Achievement::newScore(int score) {
    return askName(state_, "newScore", [&](lua_State* L) {
        lua_pushnumber(L, score);
        return 1;
    });
}

std::optional<std::string> iLua_DV_Achievement::gameEnd(const std::string& mapPath, int difficulty) {
    bool ok = false;
    const std::optional<std::string> name = askName(
        state_, "gameEnd",
        [&](lua_State* L) {
            pushHookText(L, mapPath);
            lua_pushnumber(L, difficulty);
            return 2;
        },
        &ok);
    // A successful call prints the first line even when the answer was no text; a failed one
    // prints nothing.
    if (ok) {
        std::printf("lua_isstring(L, -1)?\n");
        if (name) {
            std::printf("true, lua_tostring(L, -1)?\n");
            std::printf("true, achievement = lua_tostring(L, -1): %s\n", name->c_str());
        }
    }
    return name;
}

std::optional<std::string> iLua_DV_Achievement::levelEndDamage() {
    return askName(state_, "levelEndDamage", noArguments);
}

std::optional<std::string> iLua_DV_Achievement::onObjectDestruction(const std::string& mapPath, int kind,
                                                                    s32& graveStoneMask, s32& bannerMask,
                                                                    s32& bookCaseMask) {
    int bits = 0;
    callHook(
        state_, "onObjectDestruction", 1,
        [&](lua_State* L) {
            pushHookText(L, mapPath);
            lua_pushnumber(L, kind);
            return 2;
        },
        [&](lua_State* L) {
            int value;
            // Negative answers are dropped because their sign bits would flood the mask: -1 would
            // set all of it at once.
            if (readHookInt(L, -1, value) && value > 0) bits = value;
            lua_pop(L, 1);
        });
    // A failed call gives bits 0, which leaves the masks as they were.
    switch (kind) {
    // With mask 3 and bits 4 the mask becomes 7 and the name is returned. It stays 7 afterwards,
    // so a later call that adds no new bit, even a failed one, returns the name again.
    case 0:
        graveStoneMask |= bits;
        if (graveStoneMask == 7) return "Desecrator";
        break;
    case 1:
        bannerMask |= bits;
        if (bannerMask == 511) return "Vandal";
        break;
    case 2:
        bookCaseMask |= bits;
        if (bookCaseMask == 15) return "Defacer";
        break;
    case 3:
        // Ice statues share the bookcase mask.
        bookCaseMask |= bits;
        if (bookCaseMask == 511) return "Shatter Star";
        break;
    default: break;
    }
    return std::nullopt;
}

std::unique_ptr<AchievementInfo> iLua_DV_Achievement::getAchievementInfo(const std::string& name) {
    auto info = std::make_unique<AchievementInfo>();
    info->name = name;
    // Results go into a copy, so an error halfway through leaves the returned record with its name
    // and defaults rather than half filled. The result is never null.
    AchievementInfo read = *info;
    const bool ok = callHook(
        state_, "getAchievementInfo", 5,
        [&](lua_State* L) {
            pushHookText(L, name);
            return 1;
        },
        [&](lua_State* L) {
            // Results are read from the last to the first, so the script returns them as number,
            // text, an ignored one, value, image.
            if (auto image = readHookText(L, -1)) read.image = *image;
            lua_pop(L, 1);
            int value;
            // Rounding comes before the test: 0.5 becomes 0 and is refused, leaving the default,
            // while 1.5 becomes 2.
            if (readHookInt(L, -1, value) && value > 0) read.value = value;
            lua_pop(L, 1);
            // The third answer is not used.
            lua_pop(L, 1);
            if (auto text = readHookText(L, -1)) read.text = *text;
            lua_pop(L, 1);
            // Truncated toward zero, unlike the rounded hook integers.
            double number;
            s64 whole;
            // Negative numbers are kept here, unlike value: -2.7 is stored as -2.
            if (readHookNumber(L, -1, number) && script::truncateToS64(number, whole)) read.number = whole;
            lua_pop(L, 1);
        });
    if (ok) *info = std::move(read);
    return info;
}
