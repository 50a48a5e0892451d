// The AI controller: the four behaviours at the edges of sight, attack range and stop
// distance, the fixed heading and its firing cone, the target choice (charmed or not), and
// the controller's bookkeeping (the AI character list, targets forgotten at a clear).
#include <gtest/gtest.h>

#include <cmath>

#include "tests/world/combat/enemy_fixture.h"
#include "world/ai/ai_character_behaviour.h"

using namespace enemy_test;
using combat_test::TestCharacter;

namespace {

struct BehaviourCase {
    const char* what;
    int behaviour;
    float distance; // along x from the owner
    int mode;       // the context mode (1 survival)
    float targetHealth;
    bool moves; // the move point is the target's
    bool aims;  // the aim point was written
    u8 fire;
    u8 far;
};

} // namespace

TEST_F(EnemyTest, BehavioursAtTheEdgesOfSightRangeAndStopDistance) {
    // S 500, P 40, R 60.
    const BehaviourCase cases[] = {
        {"at the sight radius: within sight", 0, 500, 0, 100, true, true, 0, 0},
        {"at the attack range: not attacked", 0, 60, 0, 100, true, true, 0, 0},
        {"inside the attack range", 0, 59, 0, 100, true, true, 1, 0},
        {"a dead target is never fired at", 0, 30, 0, 0, false, true, 0, 0},
        {"at the stop distance: still approached", 0, 40, 0, 100, true, true, 1, 0},
        {"inside the stop distance: stands", 0, 39, 0, 100, false, true, 1, 0},
        {"just inside twice the sight", 0, 999, 0, 100, false, false, 0, 0},
        {"at twice the sight: far", 0, 1000, 0, 100, false, false, 0, 1},
        {"survival chases at any distance", 0, 5000, 1, 100, true, true, 0, 0},
        {"guard within sight and range", 1, 30, 0, 100, false, true, 1, 0},
        {"guard beyond sight", 1, 600, 0, 100, false, false, 0, 0},
        {"chase fires without the health test", 2, 30, 0, 0, false, true, 1, 0},
        {"chase beyond sight", 2, 600, 0, 100, false, false, 0, 0},
    };
    AICombatCharacterEntity* owner = enemy(" ", 1000, 1000);
    owner->sightRadius = 500;
    owner->stopDistance = 40;
    owner->attackRange = 60;
    GameEntity target;
    target.team = kTeamPlayer;
    AICharacterBehaviour b;
    b.target = &target;
    using Fn = void (AICharacterBehaviour::*)(u8*, u8*, vec3*, vec3*, AIDrivenCharacter*);
    const Fn fns[] = {&AICharacterBehaviour::chaseWithLeash, &AICharacterBehaviour::guard,
                      &AICharacterBehaviour::chase};
    for (const BehaviourCase& c : cases) {
        enemyServices.mode = c.mode;
        target.position = {1000 + c.distance, 30, 1000};
        target.health = c.targetHealth;
        u8 fire = 7, far = 0;
        vec3 move{-1, -1, -1}, aim{-2, -2, -2};
        (b.*fns[c.behaviour])(&fire, &far, &move, &aim, owner);
        EXPECT_EQ(move.x, c.moves ? target.position.x : owner->position.x) << c.what;
        EXPECT_EQ(aim.x, c.aims ? target.position.x : -2.0f) << c.what;
        EXPECT_EQ(fire, c.fire) << c.what;
        EXPECT_EQ(far, c.far) << c.what;
    }
    // Idle and a missing target write nothing at all.
    u8 fire = 7, far = 0;
    vec3 move{-1, -1, -1}, aim{-2, -2, -2};
    b.idle(&fire, &far, &move, &aim, owner);
    b.target = nullptr;
    b.chaseWithLeash(&fire, &far, &move, &aim, owner);
    EXPECT_EQ(fire, 7);
    EXPECT_EQ(move.x, -1.0f);
}

TEST_F(EnemyTest, AGuardNeverMovesAndItsHeadingIsFixed) {
    // The fortune teller's four angles give its four headings.
    const struct {
        int angle;
        vec3 heading;
    } headings[] = {{45, {0, 0, -1}}, {135, {1, 0, 0}}, {-45, {-1, 0, 0}}, {-135, {0, 0, 1}}};
    for (const auto& h : headings) {
        const vec3 d = fixedHeading(h.angle);
        EXPECT_NEAR(d.x, h.heading.x, 1e-6) << h.angle;
        EXPECT_NEAR(d.z, h.heading.z, 1e-6) << h.angle;
    }

    AICombatCharacterEntity* guard = enemy(" ", 1000, 1000, kBehaviourGuard, 45);
    guard->health = 10;
    guard->attackRange = 60;
    AICharacterController* c = guard->ai();
    // A target straight along the heading is fired at; one across it is not.
    hero.placeAt({1000, 30, 950});
    c->update();
    EXPECT_TRUE(c->wantsToFire());
    hero.placeAt({1050, 30, 1000});
    c->update();
    EXPECT_FALSE(c->wantsToFire());
    EXPECT_EQ(guard->position.x, 1000.0f);
    EXPECT_EQ(guard->position.z, 1000.0f);

    // Without a fixed heading the cone never clears the request.
    AICombatCharacterEntity* chaser = enemy(" ", 1200, 1200);
    chaser->ai()->fireRequested = 1;
    chaser->ai()->aim = {1, 0, 0};
    chaser->ai()->moveDir = {-1, 0, 0};
    EXPECT_TRUE(chaser->ai()->wantsToFire());
}

TEST(ConeAngle, ADotOutsideTheUnitRangeIsHeldToIt) {
    EXPECT_EQ(unitAngleDegrees(1.0000001f), 0.0f);
    EXPECT_NEAR(unitAngleDegrees(-1.0000001f), 180.0f, 1e-4);
    EXPECT_FALSE(std::isnan(unitAngleDegrees(std::nanf(""))));
    EXPECT_NEAR(unitAngleDegrees(0.0f), 90.0f, 1e-4);
}

TEST_F(EnemyTest, TargetChoiceFollowsTheCharmedSide) {
    AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
    e->health = 10;
    TestCharacter* other = body(1100, 1000, kTeamEnemy, 50, kMaskEnemyBody);
    TestCharacter* ally = body(900, 1000, kTeamPlayer, 50, kMaskPlayerBody);
    e->ai()->update();
    EXPECT_EQ(e->ai()->target(), ally);
    e->setCharmed(true);
    e->ai()->update();
    EXPECT_EQ(e->ai()->target(), other);
    EXPECT_EQ(e->team, kTeamPlayer);
    EXPECT_EQ(e->collisionMask, kMaskPlayerBody);
    // A charmed enemy with no enemy near it follows the player.
    other->health = 0;
    e->ai()->update();
    EXPECT_EQ(e->ai()->target(), static_cast<GameEntity*>(&hero));
}

TEST_F(EnemyTest, ThePlayerStandsInWhenNothingElseOfItsSideIsNear) {
    // Whatever else stands near, only a living body of the player's side other than the
    // player can come before it; with none, the living player is the target, and a dead
    // player leaves the target as it was.
    struct Case {
        const char* what;
        float allyX; // 0: none
        float allyHealth;
        int allyMask;
        float heroHealth;
        bool allyChosen; // else the hero, or (a dead hero) the previous target
    } cases[] = {
        {"nothing near", 0, 0, 0, 100, false},
        {"a dead ally", 1100, 0, kMaskPlayerBody, 100, false},
        {"an ally past the radius, inside its cells", 1350, 50, kMaskPlayerBody, 100, false},
        {"an ally that is a sensor", 1100, 50, kMaskPlayerBody | kMaskSensor, 100, false},
        {"a living ally", 1100, 50, kMaskPlayerBody, 100, true},
        {"a living ally, the hero dead", 1100, 50, kMaskPlayerBody, 0, true},
        {"nothing near, the hero dead", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
        e->health = 10;
        wall(1050, 1050); // of the player's mask, no side
        TestCharacter* ally = c.allyX > 0 ? body(c.allyX, 1000, kTeamPlayer, c.allyHealth, c.allyMask) : nullptr;
        GameEntity before;
        e->ai()->behaviour->target = &before;
        hero.health = c.heroHealth;
        e->ai()->update();
        GameEntity* expected = c.allyChosen ? ally : (c.heroHealth > 0 ? static_cast<GameEntity*>(&hero) : &before);
        EXPECT_EQ(e->ai()->target(), expected) << c.what;
        e->ai()->behaviour->target = nullptr;
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        kept.clear();
        characters.clear();
    }
}

TEST_F(EnemyTest, WithoutATargetTheEnemyStandsStill) {
    // No player and nothing near: the move point is the owner's own place, not the origin.
    thePlayer = nullptr;
    AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
    e->health = 10;
    e->ai()->update();
    EXPECT_EQ(e->ai()->target(), nullptr);
    EXPECT_EQ(e->ai()->throttle, 0.0f);
    run(3);
    EXPECT_EQ(e->position.x, 1000.0f);
    EXPECT_EQ(e->position.z, 1000.0f);
}

TEST_F(EnemyTest, DeletedControllersLeaveTheListAndTheScheduleWraps) {
    const size_t before = aiCharacters.size();
    AICombatCharacterEntity* a = enemy(" ", 100, 100);
    enemy(" ", 200, 200);
    EXPECT_EQ(aiCharacters.size(), before + 2);
    EntityRegistery::unregisterEntity(a);
    delete a;
    EXPECT_EQ(aiCharacters.size(), before + 1);

    // A count left beyond a list that shrank starts the next pass instead of running on.
    const struct {
        int updateCount, searchTurn, n, count, turn;
    } cases[] = {{0, 0, 3, 1, 0}, {2, 0, 3, 0, 1}, {2, 2, 3, 0, 0}, {5, 4, 2, 0, 0}, {0, 0, 1, 0, 0}};
    for (const auto& c : cases) {
        pathSchedule = {c.updateCount, c.searchTurn};
        pathSchedule.advance(c.n);
        EXPECT_EQ(pathSchedule.updateCount, c.count) << c.updateCount << " of " << c.n;
        EXPECT_EQ(pathSchedule.searchTurn, c.turn) << c.updateCount << " of " << c.n;
    }
}

TEST_F(EnemyTest, PooledEnemiesForgetTargetsThatLeave) {
    AICombatCharacterEntity* e = enemy(" ", 1000, 1000);
    // A target that a clear pools: the pooled enemy must not follow it afterwards.
    auto* shot = new GameEntity(10, nullptr, 1050, 30, 1000, kMaskPlayerBody);
    shot->team = kTeamPlayer;
    shot->recyclable = 1;
    EntityRegistery::registerEntity(shot);
    e->health = 10;
    e->ai()->update();
    ASSERT_EQ(e->ai()->target(), shot);
    EntityRegistery::ClearRegistry();
    EXPECT_EQ(e->ai()->target(), nullptr);

    // A target retired while its follower waited in the pool is forgotten at the set-up.
    EntityRegistery::registerEntity(shot);
    EntityRegistery::registerEntity(e);
    e->ai()->update();
    ASSERT_EQ(e->ai()->target(), shot);
    EntityRegistery::unregisterEntity(shot);
    EntityRegistery::putInPool(shot);
    e->setupType("zombie");
    EXPECT_EQ(e->ai()->target(), nullptr);
}
