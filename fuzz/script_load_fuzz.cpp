// Runs arbitrary bytes as a script file of each script object, then calls every hook on the
// state it left. Whatever the script does (fail to compile, raise, return odd values, make and
// mistreat binding objects, change the globals' metatable), the hooks must come back with the
// stack as it was, and nothing may crash. Each state gets an instruction budget and a memory
// cap so that loops and huge strings end as script errors.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <lauxlib.h>

#include "script/ilua_dv_achievement.h"
#include "script/ilua_dv_context.h"
#include "script/ilua_dv_spawn_point.h"
#include "script/ilua_dv_trigger.h"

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

// Opens `script` with the cap and the budget and runs the input as its file.
template <class Script>
struct Fuzzed : Script {
    Fuzzed(const uint8_t* data, size_t size) {
        this->allocator_ = cappedAlloc;
        this->open();
        lua_State* L = this->state();
        if (!L) return;
        // Scripts may not take the budget away.
        lua_getglobal(L, "debug");
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            lua_setfield(L, -2, "sethook");
        }
        lua_pop(L, 1);
        budget = 200;
        lua_sethook(L, countInstructions, LUA_MASKCOUNT, 1000);
        if (LuaScript_Iphone::loadBuffer(L, reinterpret_cast<const char*>(data), size, "fuzz.lua") != 0)
            this->reportError();
        lua_settop(L, 0);
        budget = 200;
    }
    ~Fuzzed() override {
        this->close();
        allocated = 0;
    }
};

void check(lua_State* L) {
    if (L && lua_gettop(L) != 0) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The scripts' console lines would drown the fuzzer's own.
    if (!std::freopen("/dev/null", "w", stdout)) return 0;
    contextContainerFactory = []() -> IContextContainer* { return new Record; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 1 << 16) return 0;
    {
        Fuzzed<iLua_DV_Context> context(data, size);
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
    }
    {
        Fuzzed<iLua_DV_Achievement> achievements(data, size);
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
    }
    {
        Fuzzed<iLua_DV_SpawnPoint> spawn(data, size);
        float a = 0, b = 0, c = 0, d = 0, e = 0;
        spawn.setupSpawnPoint(100, a, b, c, d, e);
        spawn.spawnChange(100, 50);
        check(spawn.state());
    }
    {
        Fuzzed<iLua_DV_Trigger> trigger(data, size);
        trigger.getTransitionId();
        trigger.triggerTransition();
        check(trigger.state());
    }
    return 0;
}
