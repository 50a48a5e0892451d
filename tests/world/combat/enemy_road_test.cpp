// One road through the enemy's life, headless: a zombie from the level's factory chases the
// player, who shoots it (a scripted controller aims, the player's gun launches the shots);
// the kill reaches the player (the enemyKill hook, the survival reward), drops, the death
// plays out, the registry pools the zombie and the next spawn reuses it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <optional>

#include "script/ilua_dv_achievement.h"
#include "tests/world/combat/enemy_fixture.h"
#include "world/level/entity_factory.h"
#include "world/player/player_combat_character_entity.h"

using namespace enemy_test;

namespace {

// The player as this road needs it: a body on the player's side whose scripted controller
// aims and asks to fire; it fires its gun when the cooldown allows, and turns its kills into
// the achievements hook's answers and the survival score.
class RoadPlayer : public PlayerCombatCharacterEntity {
public:
    RoadPlayer() : PlayerCombatCharacterEntity(new combat_test::ScriptedController(), nullptr, 1000, 30, 1000) {
        team = kTeamPlayer;
        collisionMask = kMaskPlayerBody;
        health = maxHealth = 1000;
        roadAchievements.open();
        const char* code = "function enemyKill(t, f) if t == 'zombie' then return 'First Blood' end end";
        LuaScript_Iphone::loadBuffer(roadAchievements.state(), code, std::strlen(code), "achievements.lua");
    }
    void update() override {
        controller->update();
        gun.update();
        if (controller->fireRequested && gun.cooldownCounter >= gun.interval) {
            auto* p = new Projectile(controller->aim, "");
            gun.launch(p, "", position, controller->aim, this, 0);
            EntityRegistery::registerEntity(p);
            gun.cooldownCounter = 0;
        }
    }
    void onEnemyKilled(int enemyType, int flags) override {
        unlocked.push_back(roadAchievements.enemyKill(enemyTypeNames[enemyType], flags));
        if (gameServices && gameServices->currentContextMode() == 1) roadScore += enemyKillRewards[enemyType];
    }

    combat_test::TestGun gun{30, 30};
    iLua_DV_Achievement roadAchievements;
    std::vector<std::optional<std::string>> unlocked;
    int roadScore = 0;
};

} // namespace

TEST_F(EnemyTest, ThePlayerKillsAChasingZombieWhichIsPooledAndReused) {
    enemyServices.mode = 1; // survival: the kill pays
    RoadPlayer player;
    EntityRegistery::registerEntity(&player);
    thePlayer = &player;
    auto* zombie =
        static_cast<AICombatCharacterEntity*>(EntityRegistery::createEntity(kEntityZombie, "", vec3{1250, 0, 1000}, 0));
    ASSERT_NE(zombie, nullptr);
    const float start = zombie->position.x;

    int steps = 0;
    for (; steps < 400 && zombie->health > 0.0f; ++steps) {
        vec3 aim = vec3Sub(zombie->position, player.position);
        aim.y = 0;
        vec3Normalize(aim);
        player.controller->aim = aim;
        player.controller->fireRequested = steps >= 20; // lets it come closer first
        run(1);
    }
    ASSERT_LE(zombie->health, 0.0f) << "after " << steps << " steps";
    EXPECT_LT(zombie->position.x, start); // it chased the player
    ASSERT_EQ(player.unlocked.size(), 1u);
    EXPECT_EQ(player.unlocked[0], std::optional<std::string>("First Blood"));
    EXPECT_EQ(player.roadScore, 5);
    EXPECT_EQ(enemyServices.drops.size(), 1u);
    EXPECT_EQ(enemyServices.pulses, std::vector<int>{20});
    EXPECT_EQ(zombie->dying, 1);

    player.controller->fireRequested = 0;
    run(10); // the death plays out, then the registry pools it
    EXPECT_FALSE(zombie->inRegistry);
    EXPECT_TRUE(zombie->inPool);

    ASSERT_EQ(spawnPooledEnemy(900, 0, 900, "zombie", 1, 1, 1, 1), 0);
    EXPECT_TRUE(zombie->inRegistry);
    EXPECT_EQ(zombie->health, 60.0f);
    EXPECT_EQ(zombie->dying, 0);
    EXPECT_EQ(zombie->active, 1);
    EXPECT_EQ(zombie->position.y, 30.0f);
    EXPECT_EQ(zombie->boxWidth, 30.0f);
    run(1);
    EXPECT_TRUE(zombie->inRegistry); // alive again, not retired at once
    EXPECT_EQ(spawnPooledEnemy(900, 0, 900, "zombie", 1, 1, 1, 1), -1);

    EntityRegistery::unregisterEntity(&player);
    thePlayer = nullptr;
}
