// Runs arbitrary bytes as the script file of one script object, then calls every hook of that
// object on the state it left. Whatever the script does (fail to compile, raise, return odd
// values, make and mistreat binding objects, change the globals' metatable), the hooks must
// come back with the stack as it was, and nothing may crash. The state has an instruction
// budget and a memory cap so that loops and huge strings end as script errors.
//
// The first byte picks the object (context, achievements, spawn point, trigger; the seeds
// from data.bin hold each script once for each object), the rest is the script. Every object opens
// the same libraries, so one state serves them all: each input gets it back with the
// globals as they were after opening, and after the input a fingerprint of everything else
// it could reach (the registry, the libraries, the type metatables, every function's
// environment and upvalues) must match the fresh state's; when it does not, the state is
// closed and a new one opened, so no input ever sees what an earlier one left.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include <lauxlib.h>

#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"
#include "script/script_game_link.h"

namespace {

class Record : public IContextContainer {
public:
    void setMapPath(const std::string& p) override { map = p; }
    void setMapDropRatePath(const std::string& p) override { drops = p; }
    void setTransitionPath(const std::string& p) override { transition = p; }
    void setLoadIndex(const std::string& i) override { load = i; }
    void setTransitionType(int t) override { type = t; }
    void setTransitionTextID(int i) override { text = i; }
    const std::string& getMapPath() const override { return map; }
    const std::string& getMapDropRatePath() const override { return drops; }
    const std::string& getTransitionPath() const override { return transition; }
    int getTransitionType() const override { return type; }
    int getTransitionTextID() const override { return text; }
    const char* getLoadIndex() override { return load.c_str(); }

private:
    std::string map = " ", drops, transition = " ", load;
    int type = 0, text = -1;
};

/// The game's side of "new_ContextContainer"; every other request of the glue does nothing.
struct RecordLink : IScriptGameLink {
    IContextContainer* makeContextContainer() override { return new Record; }
};

constexpr size_t kMemoryCap = 32u << 20;
size_t allocated = 0;

void* cappedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    const size_t old = ptr ? osize : 0;
    if (nsize > old && nsize - old > kMemoryCap - allocated) return nullptr;
    void* result = LuaScript::alloc(ud, ptr, osize, nsize);
    if (nsize == 0 || result) allocated = allocated - old + nsize;
    return result;
}

int budget = 0;

void countInstructions(lua_State* L, lua_Debug*) {
    if (--budget <= 0) luaL_error(L, "instruction budget spent");
}

// ---- the shared state and its fingerprint

char globalsKey;  // registry[&globalsKey] = the globals table as opened
char snapshotKey; // registry[&snapshotKey] = a copy of its contents

// The bookkeeping below is no part of what is fuzzed: it is left out of the coverage, so the
// fuzzer neither pays for it nor takes its branches for new behaviour.
#define NOT_FUZZED __attribute__((no_sanitize("coverage")))

NOT_FUZZED u64 mix(u64 x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// One value: its content for strings, numbers and booleans, its identity for the rest (their
// contents count under that identity).
NOT_FUZZED u64 valueHash(lua_State* L, int index) {
    const int type = lua_type(L, index);
    u64 h = mix(static_cast<u64>(type + 2));
    switch (type) {
    case LUA_TNIL: return h;
    case LUA_TBOOLEAN: return mix(h + static_cast<u64>(lua_toboolean(L, index)));
    case LUA_TNUMBER: {
        const double d = lua_tonumber(L, index);
        u64 bits;
        std::memcpy(&bits, &d, sizeof bits);
        return mix(h ^ bits);
    }
    case LUA_TSTRING: {
        size_t n = 0;
        const char* bytes = lua_tolstring(L, index, &n);
        for (size_t i = 0; i < n; ++i) h = (h ^ static_cast<u8>(bytes[i])) * 0x100000001B3ull;
        return mix(h + n);
    }
    default: return mix(h ^ reinterpret_cast<uintptr_t>(lua_topointer(L, index)));
    }
}

/// A fingerprint of everything reachable from a state's roots.
struct Walk {
    std::unordered_set<const void*> seen;
    u64 total = 0;
};

// Adds the object at the top of the stack (and everything it reaches) to the walk; pops it.
// Each object adds the hash of its identity and contents once; a table's entries are summed,
// so their traversal order (which changes with a table's history) does not matter.
NOT_FUZZED void describeTop(lua_State* L, Walk& w) {
    const int type = lua_type(L, -1);
    const void* self = lua_topointer(L, -1);
    if (type < LUA_TTABLE || type == LUA_TSTRING || !w.seen.insert(self).second) {
        lua_pop(L, 1);
        return;
    }
    if (!lua_checkstack(L, 8)) std::abort();
    const int at = lua_gettop(L);
    u64 h = valueHash(L, at);
    if (lua_getmetatable(L, at)) {
        h ^= mix(valueHash(L, -1) + 1);
        describeTop(L, w);
    }
    if (type == LUA_TTABLE) {
        u64 entries = 0;
        lua_pushnil(L);
        while (lua_next(L, at)) {
            entries += mix(valueHash(L, -2) * 31 + valueHash(L, -1));
            lua_pushvalue(L, -2);
            describeTop(L, w); // the key
            describeTop(L, w); // the value
        }
        h = mix(h + entries);
    } else {
        lua_getfenv(L, at);
        h = mix(h + valueHash(L, -1));
        describeTop(L, w);
        if (type == LUA_TFUNCTION) {
            for (int up = 1; lua_getupvalue(L, at, up); ++up) {
                h = mix(h + valueHash(L, -1) + static_cast<u64>(up));
                describeTop(L, w);
            }
        }
    }
    w.total += h;
    lua_settop(L, at - 1);
}

// The registry, the globals and the metatables that all values of a type share.
NOT_FUZZED u64 fingerprint(lua_State* L) {
    static Walk w;
    w.seen.clear();
    w.total = 0;
    lua_settop(L, 0);
    w.total += valueHash(L, LUA_GLOBALSINDEX);
    lua_pushvalue(L, LUA_REGISTRYINDEX);
    describeTop(L, w);
    lua_pushvalue(L, LUA_GLOBALSINDEX);
    describeTop(L, w);
    lua_pushnil(L);
    lua_pushboolean(L, 0);
    lua_pushlightuserdata(L, nullptr);
    lua_pushnumber(L, 0);
    lua_pushliteral(L, "");
    lua_pushcfunction(L, [](lua_State*) { return 0; });
    lua_pushthread(L);
    const int values = lua_gettop(L);
    for (int i = 1; i <= values; ++i) {
        if (lua_getmetatable(L, i)) {
            w.total += mix(valueHash(L, -1) + static_cast<u64>(i));
            describeTop(L, w);
        }
    }
    lua_settop(L, 0);
    return w.total;
}

// Puts the globals back as they were opened: the same table, with the same contents and no
// metatable.
NOT_FUZZED int restoreGlobals(lua_State* L) {
    lua_pushlightuserdata(L, &globalsKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    lua_replace(L, LUA_GLOBALSINDEX);
    lua_pushlightuserdata(L, &snapshotKey);
    lua_rawget(L, LUA_REGISTRYINDEX);
    const int snapshot = lua_gettop(L);
    lua_pushnil(L);
    lua_setmetatable(L, LUA_GLOBALSINDEX);
    lua_pushnil(L);
    while (lua_next(L, LUA_GLOBALSINDEX)) {
        lua_pop(L, 1);
        lua_pushvalue(L, -1);
        lua_rawget(L, snapshot);
        const bool kept = !lua_isnil(L, -1);
        lua_pop(L, 1);
        if (!kept) {
            // Assigning nil to a field the traversal has passed is allowed.
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, LUA_GLOBALSINDEX);
        }
    }
    lua_pushnil(L);
    while (lua_next(L, snapshot)) {
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, LUA_GLOBALSINDEX);
    }
    lua_settop(L, 0);
    return 0;
}

// Lua 5.1's defaults, which a script's collectgarbage may have changed.
void resetCollector(lua_State* L) {
    lua_gc(L, LUA_GCRESTART, 0);
    lua_gc(L, LUA_GCSETPAUSE, 200);
    lua_gc(L, LUA_GCSETSTEPMUL, 200);
}

/// The one state every input runs in, with the fingerprint it must keep.
struct SharedState : LuaScriptIphone_DV {
    u64 fresh = 0;

    SharedState() {
        allocator_ = cappedAlloc;
        reopen();
    }

    NOT_FUZZED void reopen() {
        close();
        allocated = 0;
        open();
        lua_State* L = state_;
        if (!L) std::abort();
        // Scripts may not take the budget away.
        lua_getglobal(L, "debug");
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            lua_setfield(L, -2, "sethook");
        }
        lua_pop(L, 1);
        lua_sethook(L, countInstructions, LUA_MASKCOUNT, 1000);
        lua_pushlightuserdata(L, &globalsKey);
        lua_pushvalue(L, LUA_GLOBALSINDEX);
        lua_rawset(L, LUA_REGISTRYINDEX);
        lua_pushlightuserdata(L, &snapshotKey);
        lua_newtable(L);
        lua_pushnil(L);
        while (lua_next(L, LUA_GLOBALSINDEX)) {
            lua_pushvalue(L, -2);
            lua_insert(L, -2);
            lua_rawset(L, -4);
        }
        lua_rawset(L, LUA_REGISTRYINDEX);
        settle();
        fresh = fingerprint(L);
    }

    // Globals back, the collector's settings back, and a full collection, so that no __gc of
    // an input's objects runs during the next input.
    NOT_FUZZED void settle() {
        lua_State* L = state_;
        lua_settop(L, 0);
        // A script's __gc runs under the same budget.
        budget = 200;
        if (lua_cpcall(L, restoreGlobals, nullptr) != 0) std::abort();
        resetCollector(L);
        collectGarbage();
        if (lua_cpcall(L, restoreGlobals, nullptr) != 0) std::abort();
        lua_settop(L, 0);
    }

    /// Makes the state fresh again after an input.
    NOT_FUZZED void afterInput() {
        settle();
        if (fingerprint(state_) != fresh) reopen();
    }
};

SharedState* shared = nullptr;

/// A script object of kind `Script` on the shared state, with the input run as its file.
template <class Script>
struct Fuzzed : Script {
    Fuzzed(const u8* data, size_t size) {
        this->state_ = shared->state();
        lua_State* L = this->state_;
        budget = 200;
        if (LuaScript_Iphone::loadBuffer(L, reinterpret_cast<const char*>(data), size, "fuzz.lua") != 0)
            this->reportError();
        lua_settop(L, 0);
        budget = 200;
    }
    ~Fuzzed() override {
        // The state stays open for the next input.
        this->state_ = nullptr;
        shared->afterInput();
    }
};

void check(lua_State* L) {
    if (L && lua_gettop(L) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The scripts' console lines would drown the fuzzer's own.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    static RecordLink link;
    scriptGameLink = &link;
    shared = new SharedState;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 1 << 16) return 0;
    const u8* script = data + 1;
    const size_t length = size - 1;
    switch (data[0] % 4) {
    case 0: {
        Fuzzed<iLua_DV_Context> context(script, length);
        Record record;
        context.setupTransition(10, record);
        int count = 0, money = 0;
        context.setupDropAmounts(count, money);
        if (count > 64) count = 64;
        std::vector<int> rates(static_cast<size_t>(count));
        context.setupDropRates(rates.data(), count);
        EnemyInfo info;
        context.getEnemyInfo("zombie", info);
        EnemyAttackInfo attack;
        context.getEnemyAttackInfo("golem", attack);
        EnemyBloodInfo blood;
        context.getEnemyBloodInfo("rat", blood);
        check(context.state());
        break;
    }
    case 1: {
        Fuzzed<iLua_DV_Achievement> achievements(script, length);
        achievements.takeDamage();
        achievements.enemyKill("zombie", 4);
        achievements.levelEnd("game/data/levels/adventure_10.bin");
        achievements.newScore(500);
        achievements.gameEnd("game/data/levels/adventure_43.bin", 2);
        achievements.levelEndDamage();
        s32 graves = 0, banners = 0, books = 0;
        for (int kind = 0; kind < 5; ++kind)
            achievements.onObjectDestruction("game/data/levels/adventure_10.bin", kind, graves, banners, books);
        achievements.getAchievementInfo("Hunter");
        check(achievements.state());
        break;
    }
    case 2: {
        Fuzzed<iLua_DV_SpawnPoint> spawn(script, length);
        float a = 0, b = 0, c = 0, d = 0, e = 0;
        spawn.setupSpawnPoint(100, a, b, c, d, e);
        spawn.spawnChange(100, 50);
        check(spawn.state());
        break;
    }
    default: {
        Fuzzed<iLua_DV_Trigger> trigger(script, length);
        trigger.getTransitionId();
        trigger.triggerTransition();
        check(trigger.state());
        break;
    }
    }
    return 0;
}
