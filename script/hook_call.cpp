#include "script/hook_call.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include <lauxlib.h>

namespace script {

bool roundHookNumber(double value, int& out) {
    if (std::isnan(value)) return false;
    // The default rounding mode takes halves to the even neighbour.
    const double rounded = std::nearbyint(value);
    if (rounded < static_cast<double>(INT_MIN) || rounded > static_cast<double>(INT_MAX)) return false;
    out = static_cast<int>(rounded);
    return true;
}

bool truncateToS64(double value, s64& out) {
    if (std::isnan(value)) return false;
    const double truncated = std::trunc(value);
    // 2^63 is exact as a double; every double below it and at or above -2^63 fits.
    if (truncated < -9223372036854775808.0 || truncated >= 9223372036854775808.0) return false;
    out = static_cast<s64>(truncated);
    return true;
}

bool nonNegativeFloat(double value, float& out) {
    if (!(value >= 0.0) || value > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(value);
    return true;
}

bool readHookNumber(lua_State* L, int index, double& out) {
    if (!lua_isnumber(L, index)) return false;
    out = lua_tonumber(L, index);
    return true;
}

bool readHookInt(lua_State* L, int index, int& out) {
    double value;
    return readHookNumber(L, index, value) && roundHookNumber(value, out);
}

std::optional<std::string> readHookText(lua_State* L, int index) {
    if (!lua_isstring(L, index)) return std::nullopt;
    size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return std::string(text, length);
}

int readNonNegativeOrZero(lua_State* L, int index) {
    int value;
    return readHookInt(L, index, value) && value >= 0 ? value : 0;
}

void readNonNegativeFloat(lua_State* L, int index, float& out) {
    double number;
    float value;
    if (readHookNumber(L, index, number) && nonNegativeFloat(number, value)) out = value;
}

namespace detail {

namespace {

int runFrame(lua_State* L) {
    HookFrame& frame = *static_cast<HookFrame*>(lua_touserdata(L, 1));
    lua_pop(L, 1);
    // Room for the function, its arguments and every result asked for: a call writes its
    // results without checking that they fit.
    if (!lua_checkstack(L, frame.results + 8)) luaL_error(L, "too many results asked of %s", frame.name);
    lua_getglobal(L, frame.name);
    const int arguments = frame.push(frame.context, L);
    lua_call(L, arguments, frame.results);
    frame.read(frame.context, L);
    return 0;
}

} // namespace

bool runHookFrame(lua_State* L, HookFrame& frame) {
    // No call can return more values than a C function may hold on its stack; refusing more
    // here also keeps the room asked for below from overflowing an int.
    if (frame.results < 0 || frame.results > LUAI_MAXCSTACK) return false;
    if (lua_cpcall(L, runFrame, &frame) == 0) return true;
    lua_pop(L, 1);
    return false;
}

} // namespace detail

} // namespace script
