// What the enemy tests share, on top of the combat fixture: a manual clock stepped 16 ms per
// registry step, a context script with the enemy types' numbers, an archive of enemy
// animations without images (eight rows each; deaths and attacks play once at one frame per
// step), a recording stand-in for the level in play with the services the enemies call, and
// a player stand-in that records its kills. The path grid and its schedule start fresh.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "script/ilua_dv_context.h"
#include "tests/world/combat/combat_fixture.h"
#include "tools/formats/anim_writer.h"
#include "world/ai/ai_character_controller.h"
#include "world/ai/path_grid.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/player_kill_credit.h"

namespace enemy_test {

/// A compiled animation of `rows` compositions of `frames` frames at 100 fps (one frame per
/// 16 ms step), no images; `once` plays each composition once. `width` is the header value.
inline std::vector<u8> enemyAnimation(int frames, bool once, int rows = 8, int width = 0) {
    AnimFile f;
    f.compositions.allocate(static_cast<u32>(rows));
    for (int r = 0; r < rows; ++r) {
        AnimComposition& c = f.compositions[static_cast<u32>(r)];
        c.fps = 100;
        c.loop = once ? -1 : 0;
        c.width = static_cast<s16>(width);
        c.layers.allocate(1);
        AnimLayer& l = c.layers[0];
        l.source = -1;
        l.keys.allocate(2);
        l.keys[0].frame = 0;
        l.keys[1].frame = static_cast<s16>(frames - 1);
    }
    return writeAnimFile(f);
}

/// The context script's numbers: health, speed, sight, depth, width, immunity, special
/// deaths; damage, range, attack frame, ranged value, sound, image; blood.
inline const char* kEnemyScript = R"(
local info = {
    zombie     = { 60, 10, 100, 100, 30, 0, 1 },
    fastzombie = { 40, 10, 100, 100, 30, 0, 1 },
    ghost      = { 50, 10, 100, 100, 30, 0, 0 },
    rat        = { 15, 10, 100, 40, 20, 2, 0 },
    golem      = { 300, 5, 200, 100, 80, 18, 0 },
    snowtrail  = { 200, 4, 160, 100, 50, 16, 0 },
    icerat     = { 20, 12, 90, 40, 20, 16, 1 },
    fortune    = { 120, 0, 150, 100, 50, 2, 0 },
    vorar      = { 300, 9, 150, 100, 40, 63, 0 },
    shadowlucas = { 900, 8, 200, 100, 50, 2, 0 },
}
local attack = {
    zombie     = { 8, 60, 4, 0 },
    fastzombie = { 30, 50, 4, 0 },
    golem      = { 30, 400, 4, 12, " ", "anim/icespike.bin" },
    icerat     = { 5, 40, 4, 0 },
}
local blood = {
    zombie = { 110, 20, 10, 20, 20 },
}
function getEnemyInfo(t) local e = info[t]; if e then return unpack(e) end end
function getEnemyAttackInfo(t) local a = attack[t]; if a then return a[1], a[2], a[3], a[4], a[5] or " ", a[6] or " " end end
function getEnemyBloodInfo(t) local b = blood[t]; if b then return unpack(b) end end
)";

/// The level in play as the enemies reach it, recording every request.
class EnemyServices : public RecordingServices {
public:
    iLua_DV_Context* contextScript() override { return script; }
    int currentNextIndex() override { return nextIndex; }
    bool levelCompleted() override { return completed; }
    void onBossDefeated() override { ++bossDefeats; }
    void dropRandomItem(const vec3& p) override { drops.push_back(p); }
    void rollBloodPulse(int percent) override { pulses.push_back(percent); }
    int nextBloodDecal() override {
        const int slot = decalCounter;
        decalCounter = (decalCounter + 1) % 30;
        ++decalsTaken;
        return slot;
    }
    void placeBloodDecal(int index, int, const vec3&, int, int, int) override { placed.push_back(index); }
    void fadeBloodDecal(int, int delta) override { fades.push_back(delta); }
    int spawnEnemy(float x, float y, float z, const char* type, float hs, float ss, float as, float ps) override {
        spawned.emplace_back(type);
        return spawnForReal ? spawnPooledEnemy(x, y, z, type, hs, ss, as, ps) : -1;
    }
    void addScreenShake(float magnitude, int duration) override {
        ++shakes;
        shakeSizes.emplace_back(magnitude, duration);
    }

    iLua_DV_Context* script = nullptr;
    int nextIndex = 0;
    bool completed = false;
    bool spawnForReal = false;
    int bossDefeats = 0;
    std::vector<vec3> drops;
    std::vector<int> pulses;
    int decalCounter = 0;
    int decalsTaken = 0;
    std::vector<int> placed;
    std::vector<int> fades;
    std::vector<std::string> spawned;
    int shakes = 0;
    /// Each shake's magnitude and duration, in order.
    std::vector<std::pair<float, int>> shakeSizes;
};

/// The player as a kill sees it: a body on the player's side that records its kills.
class KillRecordingPlayer : public combat_test::PlayerDouble {
public:
    void onEnemyKilled(int enemyType, int flags) override { kills.emplace_back(enemyType, flags); }
    std::vector<std::pair<int, int>> kills;
};

class EnemyTest : public combat_test::CombatTest {
protected:
    void SetUp() override {
        combat_test::CombatTest::SetUp();
        platform::setClock(&clock);
        script.open();
        lua_State* L = script.state();
        ASSERT_EQ(LuaScript_Iphone::loadBuffer(L, kEnemyScript, std::strlen(kEnemyScript), "enemies.lua"), 0);
        lua_settop(L, 0);
        enemyServices.script = &script;
        enemyServices.lendsPool = true;
        gameServices = &enemyServices;
        thePlayer = &hero;
        hero.placeAt({1000, 30, 1000});
        hero.health = hero.maxHealth = 100;
        resetPathGrid();
        pathSchedule = PathSchedule{};
    }
    void TearDown() override {
        combat_test::CombatTest::TearDown();
        platform::setClock(nullptr);
    }
    void prepareArchive(ArchiveFixture& a) override {
        for (const char* type : {"zombie", "fastzombie", "ghost", "rat", "golem", "snowtrail", "icerat", "fortune",
                                 "vorar", "shadowlucas"}) {
            const std::string base = std::string("game/data/compress/xml_bin/") + type;
            a.add(base + "walk.bin", enemyAnimation(8, false));
            a.add(base + "attack.bin", enemyAnimation(type == std::string("golem") ? 24 : 8, true, 8, 40));
            a.add(base + "death.bin", enemyAnimation(6, true));
        }
        a.add("game/data/compress/xml_bin/freezeshatter.bin", enemyAnimation(6, true));
        a.add("game/data/compress/xml_bin/fastzombiedeath.bin", enemyAnimation(6, true));
        a.add("game/data/compress/xml_bin/golemsplit.bin", enemyAnimation(10, true));
        a.add("anim/icespike.bin", enemyAnimation(40, true, 1));
        a.add("anim/oneframe.bin", enemyAnimation(1, true));
    }

    /// An enemy of `type` at (x, 30, z) with its own controller, registered and recyclable.
    AICombatCharacterEntity* enemy(const char* type, float x, float z, int behaviour = kBehaviourChaseWithLeash,
                                   int viewAngle = 360) {
        auto* c = new AICharacterController(viewAngle, behaviour);
        auto* e = new AICombatCharacterEntity(c, " ", x, 30, z, nullptr);
        c->attach(e);
        e->setupType(type);
        e->recyclable = 1;
        EntityRegistery::registerEntity(e);
        return e;
    }
    /// `n` registry steps of 16 ms each.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(16);
            EntityRegistery::updateAll();
        }
    }

    platform::ManualClock clock{100000};
    iLua_DV_Context script;
    EnemyServices enemyServices;
    KillRecordingPlayer hero;
};

} // namespace enemy_test
