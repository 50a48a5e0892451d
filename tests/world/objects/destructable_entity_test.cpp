// Breakable props: the damage stages, immunity, a prop without an animation, and a prop that
// breaks once however often a blast still reaches it.
#include "tests/world/objects/objects_fixture.h"

#include "engine/render/ae_sprite.h"
#include "world/objects/destructable_entity.h"

using objects_test::ObjectsTest;

// The highest stage is one below the count: with four stages, zero health gives 3, and a single
// stage stays at 0 throughout. A count of zero also gives 0, not -1.
TEST(DamageStage, StagesFollowTheDamageTaken) {
    struct Case {
        float health, maxHealth;
        int stages, expected;
    } cases[] = {
        {20, 20, 4, 0}, {13, 20, 4, 1}, {6, 20, 4, 2}, {0, 20, 4, 3},
        {20, 20, 1, 0}, {0, 20, 1, 0},  {0, 0, 4, 3}, // no maximum: the last stage, no division
        {5, 20, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(damageStage(c.health, c.maxHealth, c.stages), c.expected) << c.health << "/" << c.maxHealth;
}

TEST_F(ObjectsTest, APropShowsItsStagesAndBreaksOnceUnderRepeatedBlasts) {
    auto* prop = own(new DestructableEntity("game/data/compress/xml_bin/prop.bin", {500, 30, 500}, 20, 4));
    prop->name = "gravestone";
    EntityRegistery::setEntityBox(prop, 30, 30);
    std::vector<int> stages;
    for (int i = 0; i < 3; ++i) {
        // Health goes 20, 13, 6 and then 0, since the third hit takes more than is left and the
        // result stops at zero. The compositions 1, 2, 3 match the stages tested above for those
        // values.
        prop->takeDamage(7, kElementBlast, true);
        stages.push_back(prop->animation()->compositionIndex_);
    }
    EXPECT_EQ(stages, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(prop->health, 0.0f);
    // The broken prop gives up its box, so it no longer takes up room.
    EXPECT_EQ(prop->boxWidth, 0.0f);
    EXPECT_EQ(services.broken, std::vector<std::string>{"gravestone"});
    for (int i = 0; i < 3; ++i) prop->takeDamage(10, kElementBlast, true);
    EXPECT_EQ(services.broken.size(), 1u);
    // It still counts as a target, so blasts can go on reaching it and the break has to be guarded
    // against repeats.
    EXPECT_TRUE(prop->isTarget());
    EXPECT_GRID_OK();
}

TEST_F(ObjectsTest, ImmunityFiftyNineLetsOnlyFireThrough) {
    auto* statue = own(new DestructableEntity("game/data/compress/xml_bin/prop.bin", {500, 30, 500}, 20, 4));
    statue->immunity = 59;
    // Five hits of 10 would use up the health of 20 more than twice over, so an unchanged 20 shows
    // that none got through.
    for (int flags : {kElementPlain, kElementCharm, kElementElectric, kElementIce, kElementBlast})
        statue->takeDamage(10, flags, true);
    EXPECT_EQ(statue->health, 20.0f);
    statue->takeDamage(10, kElementFire, true);
    EXPECT_EQ(statue->health, 10.0f);
}

TEST_F(ObjectsTest, APropWithoutAnimationStillBlocksAndBreaks) {
    auto* prop = own(new DestructableEntity("", {500, 30, 500}, 20, 4));
    prop->name = "banner";
    prop->collisionMask = kMaskWall;
    EntityRegistery::setEntityBox(prop, 60, 60);
    EXPECT_EQ(prop->hasSprite, 0);
    EXPECT_EQ(prop->sprite, nullptr);
    // There is no sprite here, so drawing has to cope with the null pointer.
    prop->draw();
    SegmentQueryResult hit;
    // The segment runs at z 520, 20 off the prop's centre but inside its box of 60, so the hit
    // depends on the box's extent.
    EntityRegistery::segmentQuery({400, 0, 520}, {600, 0, 520}, &hit, nullptr, nullptr, kMaskBlocksPlayer, false);
    EXPECT_EQ(hit.hits[0], prop);
    prop->takeDamage(25, kElementPlain, true);
    EXPECT_EQ(services.broken, std::vector<std::string>{"banner"});
    // A fresh result, so the hit from the first query cannot carry over into the count.
    SegmentQueryResult after;
    EntityRegistery::segmentQuery({400, 0, 520}, {600, 0, 520}, &after, nullptr, nullptr, kMaskBlocksPlayer, false);
    EXPECT_EQ(after.count, 0);
}
