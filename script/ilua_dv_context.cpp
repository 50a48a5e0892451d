/*
 * Fetches transitions, drop tables and enemy numbers from Lua hooks and hands them to the caller
 * through out-parameters or a container. The readers pop results from the last to the first, so
 * each block of reads is the script's return list backwards. Answers are gathered in locals and
 * handed over once the call has completed, so an error halfway leaves no mixture of old and new
 * values. setupDropAmounts comes before setupDropRates, because its count sizes the array that the
 * second one fills.
 */
#include "script/ilua_dv_context.h"

#include <algorithm>
#include <vector>

#include "script/hook_call.h"

using script::callHook;
using script::noArguments;
using script::readHookInt;
using script::readHookText;
using script::readNonNegativeFloat;
using script::readNonNegativeOrZero;

namespace {

// The returned 1 is the argument count that callHook expects from its push step.
int pushType(lua_State* L, const std::string& type) {
    script::pushHookText(L, type);
    return 1;
}

// Each "integer ≥ 0, else unchanged" result.
void readNonNegative(lua_State* L, int index, int& out) {
    // Goes through a local so that a refused answer cannot touch `out`. The sign is tested after
    // rounding: -0.4 becomes 0 and is taken, -1 is refused.
    int value;
    if (readHookInt(L, index, value) && value >= 0) out = value;
}

} // namespace

bool iLua_DV_Context::setupTransition(int index, IContextContainer& container) {
    int textId = 0, type = 0;
    std::optional<std::string> loadIndex, transitionPath, mapDropRatePath, mapPath;
    const bool ok = callHook(
        state_, "setupTransition", 6,
        [&](lua_State* L) {
            lua_pushnumber(L, index);
            return 1;
        },
        [&](lua_State* L) {
            // The script returns text id, type, load index, transition path, drop rate path and
            // map path, in that order.
            mapPath = readHookText(L, -1);
            lua_pop(L, 1);
            mapDropRatePath = readHookText(L, -1);
            lua_pop(L, 1);
            transitionPath = readHookText(L, -1);
            lua_pop(L, 1);
            loadIndex = readHookText(L, -1);
            lua_pop(L, 1);
            type = readNonNegativeOrZero(L, -1);
            lua_pop(L, 1);
            textId = readNonNegativeOrZero(L, -1);
            lua_pop(L, 1);
        });
    if (!ok) return false;
    // The two numbers are written even when the script gave nothing usable, as 0, whereas a
    // missing text leaves the container's own text alone.
    container.setTransitionTextID(textId);
    container.setTransitionType(type);
    if (loadIndex) container.setLoadIndex(*loadIndex);
    if (transitionPath) container.setTransitionPath(*transitionPath);
    if (mapDropRatePath) container.setMapDropRatePath(*mapDropRatePath);
    if (mapPath) container.setMapPath(*mapPath);
    return true;
}

bool iLua_DV_Context::setupDropAmounts(int& count, int& moneyPerPickup) {
    int kinds = 0, money = 0;
    const bool ok = callHook(state_, "setupDropAmounts", 2, noArguments, [&](lua_State* L) {
        // The script returns the number of kinds first and the money second, so the money is on
        // top.
        money = readNonNegativeOrZero(L, -1);
        lua_pop(L, 1);
        kinds = readNonNegativeOrZero(L, -1);
        lua_pop(L, 1);
    });
    if (!ok) return false;
    // The caller allocates this many rates: a count no result list could fill is no table.
    count = kinds <= kMaxDropRateCount ? kinds : 0;
    // The money is kept even when the count was refused: answers of 5000 and 20 give a count of 0
    // and 20 per pickup.
    moneyPerPickup = money;
    return true;
}

bool iLua_DV_Context::setupDropRates(int* rates, int n) {
    // A null array is allowed only with n == 0, and this must be checked before the fill below
    // writes to it.
    if (n < 0 || (n > 0 && !rates)) return false;
    // The caller's array is fresh: without a usable answer every kind has weight 0.
    std::fill(rates, rates + n, 0);
    // By now the caller's n rates are already 0, so this refusal leaves a usable array too.
    if (n > kMaxDropRateCount) return false;
    std::vector<int> read(static_cast<size_t>(n), 0);
    const bool ok = callHook(state_, "setupDropRates", n, noArguments, [&](lua_State* L) {
        // The last result goes to rates[0], the first to rates[n - 1].
        for (int i = 0; i < n; ++i) {
            // With n = 3 and answers 10, 20, 30 the rates become 30, 20, 10.
            read[static_cast<size_t>(i)] = readNonNegativeOrZero(L, -1);
            lua_pop(L, 1);
        }
    });
    if (ok) std::copy(read.begin(), read.end(), rates);
    return ok;
}

bool iLua_DV_Context::getEnemyInfo(const std::string& type, EnemyInfo& info) {
    // Starts from the caller's values, so each unusable answer keeps its default.
    EnemyInfo read = info;
    const bool ok = callHook(
        state_, "getEnemyInfo", 7, [&](lua_State* L) { return pushType(L, type); },
        [&](lua_State* L) {
            int value;
            // 0 clears the flag, anything above sets it, and a negative or unreadable answer
            // leaves it as it was.
            if (readHookInt(L, -1, value) && value >= 0) read.specialDeaths = value > 0;
            lua_pop(L, 1);
            readNonNegative(L, -1, read.immunity);
            lua_pop(L, 1);
            readNonNegative(L, -1, read.bodyWidth);
            lua_pop(L, 1);
            readNonNegative(L, -1, read.bodyDepth);
            lua_pop(L, 1);
            readNonNegativeFloat(L, -1, read.sightRadius);
            lua_pop(L, 1);
            readNonNegativeFloat(L, -1, read.moveSpeed);
            lua_pop(L, 1);
            // Health is a float but takes whole numbers only: an answer of 12.5 is stored as 12.
            if (readHookInt(L, -1, value) && value >= 0) read.health = static_cast<float>(value);
            lua_pop(L, 1);
        });
    if (ok) info = read;
    // The scale applies to the caller's defaults as well when the script gave nothing.
    info.sightRadius *= 5.0f;
    // Pass in unscaled values each time: a speed of 3 that the script does not replace becomes 6,
    // and 12 if the same record is passed again.
    info.moveSpeed *= 2.0f;
    return ok;
}

bool iLua_DV_Context::getEnemyAttackInfo(const std::string& type, EnemyAttackInfo& info) {
    EnemyAttackInfo read = info;
    const bool ok = callHook(
        state_, "getEnemyAttackInfo", 6, [&](lua_State* L) { return pushType(L, type); },
        [&](lua_State* L) {
            if (auto image = readHookText(L, -1)) read.projectileImage = *image;
            lua_pop(L, 1);
            if (auto sound = readHookText(L, -1)) read.projectileSound = *sound;
            lua_pop(L, 1);
            int value;
            // Negative values are accepted here, unlike the other numbers of this hook.
            if (readHookInt(L, -1, value)) read.rangedValue = value;
            lua_pop(L, 1);
            readNonNegative(L, -1, read.attackFrame);
            lua_pop(L, 1);
            if (readHookInt(L, -1, value) && value >= 0) read.attackRange = static_cast<float>(value);
            lua_pop(L, 1);
            readNonNegative(L, -1, read.damage);
            lua_pop(L, 1);
        });
    if (ok) info = std::move(read);
    return ok;
}

bool iLua_DV_Context::getEnemyBloodInfo(const std::string& type, EnemyBloodInfo& info) {
    EnemyBloodInfo read = info;
    const bool ok = callHook(
        state_, "getEnemyBloodInfo", 5, [&](lua_State* L) { return pushType(L, type); },
        [&](lua_State* L) {
            readNonNegative(L, -1, read.decalOffset);
            lua_pop(L, 1);
            readNonNegative(L, -1, read.pulseChance);
            lua_pop(L, 1);
            // The first result is the last component.
            for (int component = 0; component < 3; ++component) {
                // Colour answers 10, 20, 30 are stored as 30, 20, 10, since the third one is on
                // top when the loop starts.
                readNonNegative(L, -1, read.colour[component]);
                lua_pop(L, 1);
            }
        });
    if (ok) info = read;
    return ok;
}
