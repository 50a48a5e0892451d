// The protocol every hook follows: the named global function is called in protected mode
// with a fixed number of results, and the results are read back from the last to the first.
// Any failure (a missing function, a run-time error, running out of memory, even inside the
// look-up or the result conversions) pops the error and reports false; nothing is printed and
// the state's stack is left as it was. Hook methods read into copies of the caller's values and
// write them back only on success.
//
// Numbers read back become integers by rounding to the nearest, halves to even. Doubles
// outside the int range, and NaN, have no integer: they fail every test on one.
#pragma once

#include <optional>
#include <string>

#include <lua.h>

#include "engine/core/types.h"

namespace script {

/// The integer of a hook number: rounded half to even; false for NaN and out-of-range values.
bool roundHookNumber(double value, int& out);
/// A number truncated toward zero into 64 bits; false for NaN and out-of-range values.
bool truncateToS64(double value, s64& out);
/// A non-negative, finite number that fits a float; false otherwise.
bool nonNegativeFloat(double value, float& out);

/// The integer of the value at `index` when it is a number (or a text that converts to one).
bool readHookInt(lua_State* L, int index, int& out);
/// The value at `index` as a number, when it is one.
bool readHookNumber(lua_State* L, int index, double& out);
/// The text of the value at `index` when it is a string or a number (converted in place).
std::optional<std::string> readHookText(lua_State* L, int index);
/// The integer of the value at `index` when it is one and ≥ 0; 0 otherwise.
int readNonNegativeOrZero(lua_State* L, int index);
/// `out` = the value at `index` as a float when it is a number ≥ 0.0 that fits; else unchanged.
void readNonNegativeFloat(lua_State* L, int index, float& out);

/// Pushes `text` as a Lua string (embedded zeros kept).
inline void pushHookText(lua_State* L, const std::string& text) { lua_pushlstring(L, text.data(), text.size()); }

/// Calls global `name` in protected mode: `push(L)` pushes the arguments and returns their
/// count, the call asks for exactly `results` values, and `read(L)` reads them from the top
/// (the last result at -1). Both run inside the protected call. False on any error.
template <class Push, class Read>
bool callHook(lua_State* L, const char* name, int results, Push push, Read read);

} // namespace script

// ---- implementation

namespace script {

namespace detail {

struct HookFrame {
    const char* name;
    int results;
    void* context;
    int (*push)(void* context, lua_State* L);
    void (*read)(void* context, lua_State* L);
};

/// Runs one hook frame under lua_cpcall; true when it completed.
bool runHookFrame(lua_State* L, HookFrame& frame);

} // namespace detail

template <class Push, class Read>
bool callHook(lua_State* L, const char* name, int results, Push push, Read read) {
    if (!L) return false;
    struct Pair {
        Push& push;
        Read& read;
    } pair{push, read};
    detail::HookFrame frame{
        name,
        results,
        &pair,
        [](void* c, lua_State* state) -> int { return static_cast<Pair*>(c)->push(state); },
        [](void* c, lua_State* state) { static_cast<Pair*>(c)->read(state); },
    };
    return detail::runHookFrame(L, frame);
}

/// No arguments.
inline int noArguments(lua_State*) { return 0; }

} // namespace script
