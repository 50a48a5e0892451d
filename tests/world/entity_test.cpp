/*
 * Checks the entity base class without a registry: constructor defaults, damage, healing, team
 * hostility, sprite ownership and placement. Each test builds its entities on the stack, sets
 * public fields directly and compares the result of one or two calls, so the tests share no state.
 */
#include <gtest/gtest.h>

#include "world/entity/entity.h"

namespace {

struct CountingDrawable : Drawable {
    int* draws;
    bool* deleted;
    CountingDrawable(int* d, bool* del) : draws(d), deleted(del) {}
    // Writes through the pointer unconditionally, so the flag must outlive the drawable.
    ~CountingDrawable() override { *deleted = true; }
    void draw() override { ++*draws; }
};

} // namespace

TEST(GameEntity, ConstructorsSetTheDocumentedDefaults) {
    GameEntity plain;
    EXPECT_EQ(plain.health, 20.0f);
    EXPECT_EQ(plain.maxHealth, 20.0f);
    EXPECT_EQ(plain.collisionMask, 0);
    EXPECT_EQ(plain.team, kTeamNeutral);
    // -1 has all bits set; the level build gives the same mask to collision boxes that belong to
    // no optional layer.
    EXPECT_EQ(plain.layerMask, -1);
    EXPECT_EQ(plain.boxWidth, 40.0f);
    EXPECT_EQ(plain.boxDepth, 40.0f);
    EXPECT_EQ(plain.sprite, nullptr);

    // The first argument sets both health and maxHealth, and the last one the collision mask.
    GameEntity wall(7, nullptr, 150.0f, 3.0f, 260.0f, 30);
    EXPECT_EQ(wall.health, 7.0f);
    EXPECT_EQ(wall.maxHealth, 7.0f);
    EXPECT_EQ(wall.collisionMask, 30);
    // The box starts centred on the position, so queries never see a stale centre.
    EXPECT_EQ(wall.boxCentreX, 150.0f);
    EXPECT_EQ(wall.boxCentreZ, 260.0f);
    EXPECT_EQ(wall.ownedByRegistry, 0);
    EXPECT_EQ(wall.recyclable, 0);
}

TEST(GameEntity, DamageRespectsImmunityAndStopsAtZero) {
    // Immunity and flags are bit masks. One common bit cancels the whole hit, not just a share of
    // it; otherwise the amount is subtracted and floored, so 3 - 5 gives 0.
    struct Case {
        float health;
        int immunity;
        int amount;
        int flags;
        float expected;
    } cases[] = {
        {10, 4, 5, kElementFire, 10}, // immune to fire
        {3, 0, 5, kElementFire, 0},   // never below 0
        {10, 63, 5, kElementBlast, 10},
        {10, 4, 5, kElementPlain, 5},                 // other kinds still hurt
        {10, 4, 5, kElementPlain | kElementFire, 10}, // one shared bit is enough
    };
    for (const Case& c : cases) {
        GameEntity e;
        e.health = c.health;
        e.immunity = c.immunity;
        e.takeDamage(c.amount, c.flags, true);
        EXPECT_EQ(e.health, c.expected) << "health " << c.health << " immunity " << c.immunity;
    }
}

TEST(GameEntity, HealStopsAtMaximum) {
    GameEntity e(100, nullptr, 0, 0, 0, 0);
    e.health = 90;
    e.heal(50);
    // 90 + 50 would be 140, so the maximum of 100 applies; 10 + 5 below stays under it and is kept
    // whole.
    EXPECT_EQ(e.health, 100.0f);
    e.health = 10;
    e.heal(5);
    EXPECT_EQ(e.health, 15.0f);
}

TEST(GameEntity, TeamsDecideHostility) {
    GameEntity a, b, player, enemy;
    player.team = kTeamPlayer;
    enemy.team = kTeamEnemy;
    // Both keep the default neutral team, and neutrals are not hostile to each other.
    EXPECT_FALSE(a.isHostileTo(&b));
    EXPECT_TRUE(player.isHostileTo(&enemy));
    EXPECT_TRUE(enemy.isEnemy());
    EXPECT_TRUE(enemy.isTarget());
    EXPECT_FALSE(player.isEnemy());
    EXPECT_FALSE(a.isTarget());
}

TEST(Entity, OwnsAndDrawsItsSprite) {
    int draws = 0;
    bool deleted = false;
    {
        // The entity takes ownership of the drawable. The inner scope ends its life early, so the
        // deletion can be checked while the flag still exists.
        GameEntity e(1, new CountingDrawable(&draws, &deleted), 0, 0, 0, 0);
        e.draw();
        e.draw();
        EXPECT_EQ(draws, 2);
        EXPECT_FALSE(deleted);
    }
    EXPECT_TRUE(deleted);
}

TEST(Entity, PlaceAtMovesTheBoxCentreToo) {
    GameEntity e;
    e.placeAt(vec3{12, 5, -7});
    EXPECT_EQ(e.position.x, 12.0f);
    EXPECT_EQ(e.position.y, 5.0f);
    EXPECT_EQ(e.boxCentreX, 12.0f);
    // The centre keeps the sign of z; only the cell lookup mirrors negatives.
    EXPECT_EQ(e.boxCentreZ, -7.0f);
}
