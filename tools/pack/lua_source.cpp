/*
 * Runs a Lua file in a state of its own and reads the table it returns through typed checks.
 * LuaSource::run builds the state, runs the chunk and anchors the returned table in the registry;
 * LuaTable keeps such a reference plus its path inside the source, for messages. The readers put
 * one value on the Lua stack, copy out what they need and pop it again, so the stack keeps its
 * height between calls. A shared flag joins the two types: it turns false before the state closes,
 * and references that outlive the state then leave it alone.
 */
#include "tools/pack/lua_source.h"

#include <lua.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace dvpack {

// A registry reference; released unless the state has been closed first.
struct LuaTable::Ref {
    lua_State* L;
    int id;
    // A copy of the state's shared pointer, so the bool can still be read after the state and its
    // own pointer are gone.
    std::shared_ptr<bool> alive;
    ~Ref() {
        if (*alive) luaL_unref(L, LUA_REGISTRYINDEX, id);
    }
};

namespace {

// State-wide "is the state open" flag, kept in the registry's light-userdata slot below.
char aliveKey;

// Works only between run storing the pointer and the teardown deleting it. The result stays valid
// after the pop because a light userdata is a bare address that Lua does not manage.
std::shared_ptr<bool>& aliveFlag(lua_State* L) {
    lua_pushlightuserdata(L, &aliveKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    auto* flag = static_cast<std::shared_ptr<bool>*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return *flag;
}

std::string describe(lua_State* L, int type) { return lua_typename(L, type); }

// Errors raised outside a protected call (memory) become C++ exceptions: the C++ build of
// Lua unwinds through its own frames with exceptions, so this is safe.
int throwFromPanic(lua_State* L) {
    // A panic handler that returns lets Lua end the process, so this one must leave by throwing.
    // lua_tostring gives null for an error object that is neither a string nor a number, hence the
    // second text.
    const char* message = lua_tostring(L, -1);
    throw std::runtime_error(std::string("Lua: ") + (message ? message : "unprotected error"));
}

void openSafeLibraries(lua_State* L) {
    const lua_CFunction libraries[] = {luaopen_base, luaopen_table, luaopen_string, luaopen_math};
    for (lua_CFunction open : libraries) {
        // The library openers are called through Lua, as the 5.1 interface demands, not as plain C
        // functions.
        lua_pushcfunction(L, open);
        lua_call(L, 0, 0);
    }
    // The base library can still read files; sources are self-contained.
    for (const char* name : {"dofile", "loadfile", "require", "module"}) {
        lua_pushnil(L);
        lua_setglobal(L, name);
    }
}

bool isIntegral(double v) { return std::isfinite(v) && std::floor(v) == v && std::fabs(v) <= 9007199254740992.0; }

} // namespace

// Copies of a LuaTable share one Ref, so the registry slot is released when the last copy goes.
LuaTable::LuaTable(lua_State* L_, std::shared_ptr<Ref> ref_, std::string file_, std::string path_)
    : L(L_), ref(std::move(ref_)), file(std::move(file_)), path(std::move(path_)) {}

void LuaTable::push() const { lua_rawgeti(L, LUA_REGISTRYINDEX, ref->id); }

// Leaves exactly one value for the caller to pop, nil included when the field is missing. The
// stack goes from [table] to [table, key] to [table, value] to [value].
int LuaTable::pushField(const char* key) const {
    push();
    lua_pushstring(L, key);
    lua_rawget(L, -2);
    lua_remove(L, -2);
    return lua_type(L, -1);
}

int LuaTable::pushElement(size_t i) const {
    push();
    lua_rawgeti(L, -1, static_cast<int>(i));
    lua_remove(L, -2);
    return lua_type(L, -1);
}

// For key "x", the returned table gives "x" and a table at "frames[2]" gives "frames[2].x".
std::string LuaTable::fieldPath(const char* key) const { return path.empty() ? std::string(key) : path + "." + key; }

std::string LuaTable::elementPath(size_t i) const {
    return (path.empty() ? std::string("") : path) + "[" + std::to_string(i) + "]";
}

void LuaTable::fail(const std::string& message) const {
    throw std::runtime_error(file + ": " + (path.empty() ? std::string("the returned table") : "field '" + path + "'") +
                             ": " + message);
}

void LuaTable::failField(const char* key, const std::string& message) const {
    throw std::runtime_error(file + ": field '" + fieldPath(key) + "': " + message);
}

namespace {

// Pops the value on top and throws the typed error for it.
[[noreturn]] void wrongType(lua_State* L, const std::string& file, const std::string& where, const char* wanted,
                            int type) {
    // The pop restores the stack height before the throw, so a caller that catches the error can
    // go on using the state. The type comes in as a code because the value is no longer on the
    // stack by then.
    lua_pop(L, 1);
    throw std::runtime_error(file + ": field '" + where + "': expected " + wanted + ", got " + describe(L, type));
}

} // namespace

// A field holding false counts as present; only nil is missing.
bool LuaTable::has(const char* key) const {
    const int type = pushField(key);
    lua_pop(L, 1);
    return type != LUA_TNIL;
}

std::string LuaTable::typeOf(const char* key) const {
    const int type = pushField(key);
    lua_pop(L, 1);
    return describe(L, type);
}

double LuaTable::number(const char* key) const {
    const int type = pushField(key);
    // Compares the exact type, since lua_isnumber would also accept a string such as "12".
    if (type != LUA_TNUMBER) wrongType(L, file, fieldPath(key), "a number", type);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

// The fallback stands in for a missing field only. A present field of the wrong type still throws,
// here and in the other overloads with a fallback.
double LuaTable::number(const char* key, double fallback) const { return has(key) ? number(key) : fallback; }

s64 LuaTable::integer(const char* key) const {
    const double v = number(key);
    if (!isIntegral(v)) failField(key, "expected an integer, got " + std::to_string(v));
    return static_cast<s64>(v);
}

s64 LuaTable::integer(const char* key, s64 fallback) const { return has(key) ? integer(key) : fallback; }

// Both bounds are included: with 1 to 3, the value 3 passes and 4 fails with "4 is outside 1 to
// 3".
s64 LuaTable::integerIn(const char* key, s64 low, s64 high) const {
    const s64 v = integer(key);
    if (v < low || v > high)
        failField(key, std::to_string(v) + " is outside " + std::to_string(low) + " to " + std::to_string(high));
    return v;
}

// The fallback is returned without a range check, so it may lie outside [low, high].
s64 LuaTable::integerIn(const char* key, s64 low, s64 high, s64 fallback) const {
    return has(key) ? integerIn(key, low, high) : fallback;
}

std::string LuaTable::string(const char* key) const {
    const int type = pushField(key);
    if (type != LUA_TSTRING) wrongType(L, file, fieldPath(key), "a string", type);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    // Copied with its length, which keeps embedded zero bytes, and before the pop, after which Lua
    // may collect the string.
    std::string v(s, n);
    lua_pop(L, 1);
    return v;
}

std::string LuaTable::string(const char* key, const std::string& fallback) const {
    return has(key) ? string(key) : fallback;
}

bool LuaTable::boolean(const char* key) const {
    const int type = pushField(key);
    if (type != LUA_TBOOLEAN) wrongType(L, file, fieldPath(key), "a boolean", type);
    const bool v = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return v;
}

bool LuaTable::boolean(const char* key, bool fallback) const { return has(key) ? boolean(key) : fallback; }

// Expects the table on top of the stack. luaL_ref pops it, which balances the caller's push, and
// the registry entry keeps it from being collected even if its parent drops it.
LuaTable LuaTable::tableFromTop(std::string where) const {
    const int id = luaL_ref(L, LUA_REGISTRYINDEX);
    std::shared_ptr<Ref> r(new Ref{L, id, aliveFlag(L)});
    return LuaTable(L, std::move(r), file, std::move(where));
}

LuaTable LuaTable::table(const char* key) const {
    const int type = pushField(key);
    if (type != LUA_TTABLE) wrongType(L, file, fieldPath(key), "a table", type);
    return tableFromTop(fieldPath(key));
}

// For a table with holes, Lua may report any border, so this counts entries reliably only for a
// gapless list.
size_t LuaTable::length() const {
    push();
    const size_t n = lua_objlen(L, -1);
    lua_pop(L, 1);
    return n;
}

double LuaTable::numberAt(size_t i) const {
    const int type = pushElement(i);
    if (type != LUA_TNUMBER) wrongType(L, file, elementPath(i), "a number", type);
    const double v = lua_tonumber(L, -1);
    lua_pop(L, 1);
    return v;
}

s64 LuaTable::integerAt(size_t i) const {
    const double v = numberAt(i);
    if (!isIntegral(v))
        throw std::runtime_error(file + ": field '" + elementPath(i) + "': expected an integer, got " +
                                 std::to_string(v));
    return static_cast<s64>(v);
}

std::string LuaTable::stringAt(size_t i) const {
    const int type = pushElement(i);
    if (type != LUA_TSTRING) wrongType(L, file, elementPath(i), "a string", type);
    size_t n = 0;
    const char* s = lua_tolstring(L, -1, &n);
    std::string v(s, n);
    lua_pop(L, 1);
    return v;
}

bool LuaTable::booleanAt(size_t i) const {
    const int type = pushElement(i);
    if (type != LUA_TBOOLEAN) wrongType(L, file, elementPath(i), "a boolean", type);
    const bool v = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return v;
}

LuaTable LuaTable::tableAt(size_t i) const {
    const int type = pushElement(i);
    if (type != LUA_TTABLE) wrongType(L, file, elementPath(i), "a table", type);
    return tableFromTop(elementPath(i));
}

std::string LuaTable::typeAt(size_t i) const {
    const int type = pushElement(i);
    lua_pop(L, 1);
    return describe(L, type);
}

std::vector<std::string> LuaTable::keys() const {
    std::vector<std::string> out;
    push();
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Only string keys; lua_tolstring on a number key would confuse lua_next.
        if (lua_type(L, -2) == LUA_TSTRING) {
            size_t n = 0;
            const char* s = lua_tolstring(L, -2, &n);
            out.emplace_back(s, n);
        }
        // Drops the value but leaves the key, from which lua_next continues.
        lua_pop(L, 1);
    }
    // The last lua_next has already popped the key, so only the table is left.
    lua_pop(L, 1);
    // lua_next visits keys in no defined order; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Returns 0 for an empty table. { "a", "b", x = 1 } has length 2 but 3 entries and fails. With
// only keys 1 and 3 the length may be 1 or 3, yet there are 2 entries, so it fails either way.
size_t LuaTable::listLength() const {
    const size_t n = length();
    size_t entries = 0;
    push();
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        lua_pop(L, 1);
        ++entries;
    }
    lua_pop(L, 1);
    // With the border n, entries 1 to n are all there; any other key makes the count differ.
    if (entries != n) fail("must be a list (entries 1 to n, no named fields)");
    return n;
}

// For content/menus/a.menu.lua it tries content/menus/kits, then content/kits, and so on upwards.
// The file itself need not exist, as only its path is used.
std::filesystem::path findKitsFolder(const std::filesystem::path& file) {
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(file, ec).parent_path();
    if (ec) return {};
    while (!dir.empty()) {
        const std::filesystem::path kits = dir / "kits";
        std::error_code missing;
        // With an error code, a folder that cannot be examined counts as absent and the search
        // goes on.
        if (std::filesystem::is_directory(kits, missing)) return kits;
        const std::filesystem::path up = dir.parent_path();
        // The root is its own parent; without this test the loop would not end there.
        if (up == dir) break;
        dir = up;
    }
    return {};
}

// Dots and slashes are refused, so the name stays a single file name when loadKit joins it to the
// kits folder.
bool validKitName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

namespace {

// Walks the whole table before throwing, so the stack is restored first and the message can be
// chosen. An unknown name is reported ahead of an unnamed entry.
void checkFields(const LuaTable& t, std::initializer_list<const char*> allowed, bool namedOnly) {
    lua_State* L = t.state();
    std::string unknown;
    bool anyUnknown = false;
    bool unnamed = false;
    t.push();
    lua_pushnil(L);
    while (lua_next(L, -2) != 0) {
        // Only keys matter here; popping the value leaves the key on top, ready for the next
        // lua_next.
        lua_pop(L, 1);
        if (lua_type(L, -1) != LUA_TSTRING) {
            unnamed = unnamed || namedOnly;
            continue;
        }
        // Copied before anything else happens: lua_next needs the key as it is.
        size_t n = 0;
        const char* s = lua_tolstring(L, -1, &n);
        const std::string key(s, n);
        bool known = false;
        for (const char* a : allowed) known = known || key == a;
        if (!known && (!anyUnknown || key < unknown)) {
            unknown = key;
            anyUnknown = true;
        }
    }
    lua_pop(L, 1);
    // The first unknown name in byte order, so the message does not depend on table order.
    if (anyUnknown) t.fail("unknown field '" + unknown + "'");
    if (unnamed) t.fail("only named fields belong here");
}

// Its address is the registry key of the table that maps kit names to results, one table per
// state.
char kitCacheKey;

// kit(name): runs the kit once per state and returns its result; upvalue 1 is the folder.
int loadKit(lua_State* L) {
    const char* raw = luaL_checkstring(L, 1);
    const std::string kitName = raw;
    if (!validKitName(kitName)) return luaL_error(L, "kit '%s': not a kit name", raw);
    lua_pushlightuserdata(L, &kitCacheKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_getfield(L, -1, kitName.c_str());
    // A hit returns the same object as before, so a table changed by one caller is seen changed by
    // the next. Only the top value counts as the result, so the cache below it can stay on the
    // stack.
    if (!lua_isnil(L, -1)) return 1;
    lua_pop(L, 1);
    const std::filesystem::path file =
        std::filesystem::path(lua_tostring(L, lua_upvalueindex(1))) / (kitName + ".kit.lua");
    std::ifstream in(file, std::ios::binary);
    if (!in) return luaL_error(L, "kit '%s': %s cannot be read", raw, file.string().c_str());
    std::ostringstream text;
    text << in.rdbuf();
    const std::string code = text.str();
    // The leading "@" tells Lua the chunk name is a file name, so messages start with the file and
    // line.
    std::string chunk = "@";
    chunk += file.string();
    if (luaL_loadbuffer(L, code.data(), code.size(), chunk.c_str()) != 0) return lua_error(L);
    // Not protected here: an error in the kit travels up to the pcall that runs the source, and
    // nothing is cached.
    lua_call(L, 0, 1);
    // A kit that returns nothing is cached as true, so it still runs only once.
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        lua_pushboolean(L, 1);
    }
    // lua_setfield pops what it stores, so a copy goes into the cache and the original remains as
    // the return value.
    lua_pushvalue(L, -1);
    lua_setfield(L, -3, kitName.c_str());
    return 1;
}

// Without a kits folder the global `kit` is not defined by this function. The cache table has to
// exist before the first call, because loadKit indexes it unchecked.
void installKits(lua_State* L, const std::filesystem::path& kits) {
    if (kits.empty()) return;
    lua_pushlightuserdata(L, &kitCacheKey);
    lua_newtable(L);
    lua_rawset(L, LUA_REGISTRYINDEX);
    lua_pushstring(L, kits.string().c_str());
    lua_pushcclosure(L, loadKit, 1);
    lua_setglobal(L, "kit");
}

} // namespace

// Array entries pass, which lets a table such as { "Name", int = 1 } mix both; onlyNamedFields
// refuses them.
void LuaTable::onlyFields(std::initializer_list<const char*> allowed) const { checkFields(*this, allowed, false); }

void LuaTable::onlyNamedFields(std::initializer_list<const char*> allowed) const { checkFields(*this, allowed, true); }

// Also false for a table that has been moved from, whose ref is null.
bool LuaTable::alive() const { return ref && *ref->alive; }

LuaSource::LuaSource(const std::filesystem::path& file, const std::function<void(lua_State*)>& prepare)
    : kits(findKitsFolder(file)), name(file.string()) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(name + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    run(text.str(), prepare);
}

// Leaves `kits` empty, so such a source gets no `kit` function.
LuaSource::LuaSource(const std::string& name_, const std::string& code, const std::function<void(lua_State*)>& prepare)
    : name(name_) {
    run(code, prepare);
}

void LuaSource::run(const std::string& code, const std::function<void(lua_State*)>& prepare) {
    L = luaL_newstate();
    if (!L) throw std::runtime_error(name + ": no memory for a Lua state");
    // Set before the other calls on the state, since these run outside a protected call.
    lua_atpanic(L, throwFromPanic);
    lua_pushlightuserdata(L, &aliveKey);
    lua_pushlightuserdata(L, new std::shared_ptr<bool>(std::make_shared<bool>(true)));
    lua_rawset(L, LUA_REGISTRYINDEX);
    try {
        openSafeLibraries(L);
        installKits(L, kits);
        // Runs before the chunk is loaded and after the libraries and `kit`, so it can add to or
        // replace what they defined.
        if (prepare) prepare(L);
        const std::string chunk = "@" + name;
        // Both failures leave the error object on top, so one branch handles them. Asking for one
        // result makes a chunk that returns nothing yield nil, which the table check then refuses.
        if (luaL_loadbuffer(L, code.data(), code.size(), chunk.c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            const char* message = lua_tostring(L, -1);
            throw std::runtime_error(message ? message : name + ": error object is not a string");
        }
        if (!lua_istable(L, -1))
            throw std::runtime_error(name + ": must return a table, returned " + describe(L, lua_type(L, -1)));
        const int id = luaL_ref(L, LUA_REGISTRYINDEX);
        result.reset(new LuaTable(L, std::shared_ptr<LuaTable::Ref>(new LuaTable::Ref{L, id, aliveFlag(L)}), name, ""));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the state is torn down here. The
        // result goes first, while the flag is still true, so that its slot is released normally.
        // The exception already holds its own copy of the Lua message.
        result.reset();
        *aliveFlag(L) = false;
        delete &aliveFlag(L);
        lua_close(L);
        L = nullptr;
        throw;
    }
}

LuaSource::~LuaSource() {
    if (!L) return;
    result.reset();
    // Tables still held elsewhere must not touch the closed state.
    *aliveFlag(L) = false;
    // Has to precede lua_close, as aliveFlag looks the pointer up in the registry. This frees only
    // the state's shared pointer; the bool lives on while a Ref holds it.
    delete &aliveFlag(L);
    lua_close(L);
}

// The table must belong to this source, because the function is pushed on the table's state but
// called on this one.
void LuaSource::callField(const LuaTable& table, const char* key, const std::function<int(lua_State*)>& pushArgs) {
    const int type = table.pushField(key);
    if (type != LUA_TFUNCTION) wrongType(L, name, table.fieldPath(key), "a function", type);
    // The count must match what was pushed, since lua_pcall finds the function just below that
    // many arguments.
    const int nargs = pushArgs ? pushArgs(L) : 0;
    if (lua_pcall(L, nargs, 0, 0) != 0) {
        const char* message = lua_tostring(L, -1);
        // Copied before the pop, after which the message may be collected.
        std::string text = message ? message : name + ": error object is not a string";
        lua_pop(L, 1);
        throw std::runtime_error(text);
    }
}

} // namespace dvpack
