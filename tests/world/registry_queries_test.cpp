/*
 * Checks the registry's segment, radius and sweep queries, its collectors and its list operations
 * against small scenes whose answers can be worked out by hand. Entities made with add() live in
 * the fixture's `owned`, in creation order, so owned[i] names the i-th one even after the registry
 * has been sorted. Entities declared inside a test are locals that the registry knows by pointer,
 * so they have to be taken out before the test returns. Cells are 100 units wide and hold copies
 * of each entity's mask and box, so the later tests change an entity and then ask the same segment
 * again.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "tests/world/registry_fixture.h"
#include "world/objects/level_object_queries.h"
#include "world/objects/shop_point.h"
#include "world/objects/spawn_point.h"
#include "world/objects/trigger.h"
#include "world/player/player_combat_character_entity.h"

using namespace EntityRegistery;

namespace {

// Counts its firings and remembers the last activator. Being a derived type, it also serves below
// as a trigger that is not exactly a Trigger.
struct CountingTrigger : Trigger {
    CountingTrigger(float x, float z) : Trigger(x, 0, z) {}
    int fired = 0;
    Entity* by = nullptr;
    void onTrigger(Entity* activator) override {
        ++fired;
        by = activator;
    }
};

} // namespace

TEST_F(RegistryTest, SegmentPutsTheNearestWallFirstWhateverTheVisitOrder) {
    // The segment runs from row 1 into row 0; row 0 is visited first, so the farthest wall is
    // met first and the nearest one last among the row-1 walls' cells.
    const vec3 from{50, 0, 150}, to{950, 0, 50};
    // Centres each wall on the segment, which falls 100 in z over 900 in x. x 150 gives z 138.9
    // and x 300 gives 122.2, both in row 1; x 800 gives 66.7, in row 0.
    auto zAt = [](float x) { return 150.0f - (x - 50.0f) / 9.0f; };
    GameEntity* nearWall = add(150, zAt(150));
    GameEntity* midWall = add(300, zAt(300));
    GameEntity* farWall = add(800, zAt(800));

    SegmentQueryResult r;
    segmentQuery(from, to, &r, nullptr, nullptr, kMaskWall, false);
    ASSERT_EQ(r.count, 3);
    EXPECT_EQ(r.hits[0], nearWall);
    // Met after a nearer one, the middle wall took the first empty slot.
    EXPECT_EQ(r.hits[1], farWall);
    EXPECT_EQ(r.hits[2], midWall);
    // The near wall is 40 wide around x 150, so the segment enters it through the -x face at 130.
    EXPECT_NEAR(r.nearestPoint.x, 130.0f, 0.01f);
    EXPECT_EQ(r.hitNormal.x, -1.0f);
    EXPECT_EQ(r.hitNormal.z, 0.0f);
}

TEST_F(RegistryTest, SlantedEntryPointOffTheFaceByRoundingStillGetsThatFacesNormal) {
    // This segment enters the box's -x face (x = 37) at x = 36.999992: 7.6e-6 off in floats,
    // more than FLT_EPSILON, so a test against that epsilon would answer +z.
    add(57, 1741, 40, 60);
    SegmentQueryResult r;
    segmentQuery(vec3{-91, 0, 1706}, vec3{207, 0, 1763}, &r, nullptr, nullptr, kMaskWall, false);
    ASSERT_EQ(r.count, 1);
    // Guards the premise: if the entry point ever landed on 37 exactly, the normal below would no
    // longer prove that rounding is tolerated.
    ASSERT_NE(r.nearestPoint.x, 37.0f);
    EXPECT_NEAR(r.nearestPoint.x, 37.0f, 0.001f);
    EXPECT_EQ(r.hitNormal.x, -1.0f);
    EXPECT_EQ(r.hitNormal.z, 0.0f);
}

TEST_F(RegistryTest, SegmentKeepsTwentyHitsOfTwentyFive) {
    // Walls 20 wide, 35 apart, at x 100 to 940. Each straddles z 500 and so lies in rows 4 and 5,
    // yet it may take only one slot of the list.
    for (int i = 0; i < 25; ++i) add(100.0f + 35.0f * i, 500, 20, 20);
    SegmentQueryResult r;
    segmentQuery(vec3{50, 0, 500}, vec3{1000, 0, 500}, &r, nullptr, nullptr, kMaskWall, false);
    EXPECT_EQ(r.count, 20);
    EXPECT_EQ(r.hits[0], owned[0].get());
    for (GameEntity* hit : r.hits) EXPECT_NE(hit, nullptr);

    // Walking toward the start makes every wall nearer than the last: each shifts the list.
    SegmentQueryResult back;
    // From this end the nearest wall is the one at x 940. It is met after the list has filled up,
    // so a full list must still let a nearer hit in at the front.
    segmentQuery(vec3{1000, 0, 500}, vec3{50, 0, 500}, &back, nullptr, nullptr, kMaskWall, false);
    EXPECT_EQ(back.count, 20);
    EXPECT_EQ(back.hits[0], owned[24].get());
}

TEST_F(RegistryTest, SensorsAreTouchedNeverHit) {
    std::vector<GameEntity*> sensors;
    for (int i = 0; i < 6; ++i) sensors.push_back(add(150.0f + 100.0f * i, 550, 20, 20, kMaskSensor));
    GameEntity* wall = add(900, 550);

    SegmentQueryResult r;
    GameEntity* touched[kTouchedCount] = {};
    // Six sensors compete for the touched slots, so the first one met, at x 150, drops out. None
    // of them adds to r.count, although the mask asks for sensors too.
    segmentQuery(vec3{100, 0, 550}, vec3{990, 0, 550}, &r, touched, nullptr, kMaskSensor | kMaskWall, false);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.hits[0], wall);
    // The five met last, the last one first.
    for (int k = 0; k < kTouchedCount; ++k) EXPECT_EQ(touched[k], sensors[5 - k]) << k;
}

TEST_F(RegistryTest, SegmentSkipsTheIgnoredAndNonMatching) {
    GameEntity* shooter = add(150, 150);
    add(300, 150, 40, 40, kMaskPlayerBody);
    GameEntity* enemy = add(450, 150, 40, 40, kMaskEnemyBody);
    SegmentQueryResult r;
    // The segment starts at the shooter's own centre, which is why the shooter is passed as the
    // entity to ignore. The body at x 300 lies on the line but has the wrong mask.
    segmentQuery(vec3{150, 0, 150}, vec3{600, 0, 150}, &r, nullptr, shooter, kMaskEnemyBody, false);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.hits[0], enemy);
}

// The box covers x 80 to 120 and z 170 to 230. The faces are tried as -x, +x, -z, and +z is what
// remains, so a point in the middle of the box also gets +z.
TEST(BoxHitNormal, FacesInTestOrder) {
    GameEntity box;
    box.placeAt(vec3{100, 0, 200});
    box.boxWidth = 40;
    box.boxDepth = 60;
    struct Case {
        vec3 p;
        vec3 normal;
    } cases[] = {
        {{80, 0, 200}, {-1, 0, 0}}, {{120, 0, 200}, {1, 0, 0}}, {{100, 0, 170}, {0, 0, -1}},
        {{100, 0, 230}, {0, 0, 1}}, {{100, 0, 200}, {0, 0, 1}}, // not on a face: the last answer
    };
    for (const Case& c : cases) {
        const vec3 n = EntityRegistery::getBoxHitNormal(c.p, &box);
        EXPECT_EQ(n.x, c.normal.x) << c.p.x << "," << c.p.z;
        EXPECT_EQ(n.z, c.normal.z) << c.p.x << "," << c.p.z;
    }
}

TEST_F(RegistryTest, SweepStopsOneUnitShortOfTheWall) {
    GameEntity* mover = add(100, 500, 40, 40, kMaskPlayerBody);
    add(150, 500, 40, 200); // its -x face is 10 units ahead of the mover's front
    // 7 is a value no face normal has, so the checks below show that the sweep wrote the normal.
    // The free sweep further down uses it the other way, to show that nothing was written.
    vec3 normal{7, 7, 7};
    // The mover's front is at x 120 and the wall's face at 130. The centre may advance 10 less the
    // one unit kept clear: 100 + 10 - 1 = 109.
    const vec3 stop = sweepMove(3, mover, vec3{300, 0, 500}, &normal);
    EXPECT_NEAR(stop.x, 109.0f, 0.02f);
    EXPECT_NEAR(stop.z, 500.0f, 0.001f);
    EXPECT_EQ(normal.x, -1.0f);
    EXPECT_EQ(normal.z, 0.0f);
    // The mover itself is not moved.
    EXPECT_EQ(mover->position.x, 100.0f);
}

TEST_F(RegistryTest, SweepCornerRayCatchesAWallTheCentreMisses) {
    GameEntity* mover = add(100, 500, 40, 40, kMaskPlayerBody);
    add(200, 520, 40, 20); // only the +z corners (z 520) run into it (z 510..530)
    // The centre ray runs at z 500 and passes the wall by 10 units. The stop is still given for
    // the mover's centre: face 180, less half the box, less the one unit.
    const vec3 stop = sweepMove(3, mover, vec3{300, 0, 500}, nullptr);
    EXPECT_NEAR(stop.x, 180.0f - 20.0f - 1.0f, 0.02f);
}

TEST_F(RegistryTest, SweepWithNothingInTheWayReachesTheTarget) {
    GameEntity* mover = add(100, 500, 40, 40, kMaskPlayerBody);
    vec3 normal{7, 7, 7};
    const vec3 stop = sweepMove(3, mover, vec3{300, 0, 520}, &normal);
    // Compared exactly: the one-unit gap is taken off only when something was hit, so a free sweep
    // returns the target itself.
    EXPECT_EQ(stop.x, 300.0f);
    EXPECT_EQ(stop.z, 520.0f);
    EXPECT_EQ(normal.x, 7.0f); // untouched
}

TEST_F(RegistryTest, SweepFiresTouchedTriggersButIsNotStoppedByThem) {
    GameEntity* mover = add(100, 500, 40, 40, kMaskPlayerBody);
    CountingTrigger live(200, 500), spent(200, 500), used(200, 500);
    spent.kind = kTriggerSpent;
    used.triggered = 1;
    for (CountingTrigger* t : {&live, &spent, &used}) {
        t->boxWidth = 10;
        t->boxDepth = 10;
    }
    // Only a live trigger fires; none of them stops the sweep.
    for (CountingTrigger* t : {&live, &spent, &used}) {
        // One trigger is filed at a time, so each sweep meets only the one being judged. The mover
        // stays at x 100 throughout, and each sweep passes right through the box at 195 to 205.
        registerEntity(t);
        const vec3 stop = sweepMove(3, mover, vec3{230, 0, 500}, nullptr);
        EXPECT_EQ(stop.x, 230.0f);
        unregisterEntity(t);
    }
    // The trigger covers z 495 to 505, while the corner rays run at z 480 and 520 and miss it.
    EXPECT_EQ(live.fired, 1); // only the centre ray touched it
    EXPECT_EQ(live.by, mover);
    EXPECT_EQ(spent.fired, 0);
    EXPECT_EQ(used.fired, 0);
}

TEST_F(RegistryTest, RadiusKeepsThreeHundredAndDropsThreeHundredAndOne) {
    const vec3 c{2000, 0, 2000};
    GameEntity* at300 = add(2300, 2000, 20, 20, kMaskPlayerBody);
    GameEntity* near = add(2100, 2000, 20, 20, kMaskPlayerBody);
    // The box starts at z 2201, well inside the circle, but the centre is 301 away. Distance is
    // measured to the position, and exactly 300 still counts.
    add(2000, 2301, 200, 200, kMaskPlayerBody); // its box reaches in, its position does not
    SegmentQueryResult r;
    radiusQuery(c, 300, nullptr, nullptr, kMaskPlayerBody, &r);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.hits[0], near);
    EXPECT_EQ(r.hits[1], at300);
    EXPECT_EQ(r.hits[2], nullptr);

    SegmentQueryResult none;
    // Squared, -300 would look the same as 300 and let both bodies in, so a negative radius has to
    // be told apart by its sign.
    radiusQuery(c, -300, nullptr, nullptr, kMaskPlayerBody, &none);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.hits[0], nullptr);
}

TEST_F(RegistryTest, EnableLayerActivatesOnlyThatLayer) {
    GameEntity* wall2 = add(100, 100, 40, 40, 0);
    wall2->layerMask = 1 << 2;
    // Has a mask of its own before its layer is enabled. It must keep that 6, whereas wall2, which
    // starts at 0, is given 30.
    GameEntity* floor2 = add(200, 100, 40, 40, 6);
    floor2->layerMask = 1 << 2;
    GameEntity* wall3 = add(300, 100, 40, 40, 0);
    wall3->layerMask = 1 << 3;
    GameEntity* always = add(400, 100, 40, 40, 0);
    GameEntity* top = add(500, 100, 40, 40, 0);
    top->layerMask = static_cast<int>(1u << 31);

    // 4 is bit 2, the layer of wall2 and floor2. wall3 sits on bit 3, and `always` was given no
    // layer here, so both stay as they were.
    enableLayer(4);
    EXPECT_EQ(wall2->collisionMask, 30);
    EXPECT_EQ(wall2->active, 1);
    EXPECT_EQ(floor2->collisionMask, 6);
    EXPECT_EQ(floor2->active, 1);
    EXPECT_EQ(wall3->collisionMask, 0);
    EXPECT_EQ(wall3->active, 0);
    EXPECT_EQ(always->collisionMask, 0);
    EXPECT_EQ(always->active, 0);

    enableLayer(static_cast<int>(1u << 31)); // a negative mask is never enabled
    EXPECT_EQ(top->active, 0);
    EXPECT_EQ(top->collisionMask, 0);
}

TEST_F(RegistryTest, CollectorsStopAtOneHundred) {
    for (int i = 0; i < 150; ++i) {
        GameEntity* e = add(100.0f + i, 100);
        e->radarKind = 1;
    }
    add(100, 100)->radarKind = 0;
    // Only ever compared, never dereferenced. Being neither null nor a real entity, it shows up
    // any write to the slot past the limit, even a write of nullptr.
    GameEntity* sentinel = reinterpret_cast<GameEntity*>(0x1);
    GameEntity* out[kCollectLimit + 1];
    for (GameEntity*& slot : out) slot = sentinel;
    EXPECT_EQ(collectRadarTargets(out), 100);
    EXPECT_EQ(out[99], owned[99].get());
    EXPECT_EQ(out[100], sentinel);

    SpawnPoint live, dead;
    live.health = 5;
    dead.health = 0;
    ShopPoint shop(vec3{10, 0, 10}, 900);
    // `exit` keeps the kind its constructor gives it and is the one transition; changing the kind
    // is enough to keep `pickup` out.
    Trigger exit(300, 0, 300), pickup(320, 0, 320);
    pickup.kind = kTriggerPickup;
    for (GameEntity* e : std::initializer_list<GameEntity*>{&live, &dead, &shop, &exit, &pickup}) registerEntity(e);
    SpawnPoint* spawns[kCollectLimit] = {};
    EXPECT_EQ(collectLiveSpawnPoints(spawns), 1);
    EXPECT_EQ(spawns[0], &live);
    ShopPoint* shops[kCollectLimit] = {};
    EXPECT_EQ(collectShopPoints(shops), 1);
    Trigger* exits[kCollectLimit] = {};
    EXPECT_EQ(collectTransitionTriggers(exits), 1);
    EXPECT_EQ(exits[0], &exit);
    // The five entities above are locals, and the fixture's closing grid check runs after they are
    // gone.
    ClearRegistry();
}

TEST_F(RegistryTest, ListOperationsSurviveRegistrationsWhileTheyRun) {
    // A death that drops something registers a new entity in the middle of the loop.
    struct Dropper : GameEntity {
        std::vector<std::unique_ptr<GameEntity>>* drops;
        void takeDamage(int amount, int flags, bool withEffects) override {
            GameEntity::takeDamage(amount, flags, withEffects);
            for (int i = 0; i < 40; ++i) {
                drops->push_back(std::make_unique<GameEntity>());
                registerEntity(drops->back().get());
            }
        }
    };
    std::vector<std::unique_ptr<GameEntity>> drops;
    Dropper a, b;
    a.drops = b.drops = &drops;
    registerEntity(&a);
    registerEntity(&b);
    // Each death adds 40 entities to the list being walked, which may move its storage, so the
    // loop cannot rely on iterators taken before the call.
    killAllOfType(typeid(Dropper));
    EXPECT_EQ(a.health, 0.0f);
    EXPECT_EQ(b.health, 0.0f);
    // 2 droppers and 2 x 40 drops: each dropper was hit exactly once.
    EXPECT_EQ(entities().size(), 82u);
    EXPECT_GRID_OK();

    struct Spawner : Trigger {
        Spawner() : Trigger(0, 0, 0) {}
    };
    CountingTrigger t1(50, 50);
    Trigger plain(60, 0, 60);
    PlayerCombatCharacterEntity player(nullptr, nullptr, 0, 0, 0);
    thePlayer = &player;
    registerEntity(&plain);
    registerEntity(&t1);
    activateAllTriggers(); // exact type only
    EXPECT_EQ(plain.active, 1);
    EXPECT_EQ(t1.active, 0);
    fireAllTriggers();
    EXPECT_EQ(t1.fired, 0);
    // The player is a local, so the global must let go of it before the test returns; the
    // fixture's own reset comes too late for that.
    thePlayer = nullptr;
    ClearRegistry();
}

TEST_F(RegistryTest, AnyEnemyAliveNeedsHealth) {
    GameEntity* e = add(100, 100);
    setTeam(e, kTeamEnemy);
    e->health = 0;
    EXPECT_FALSE(anyEnemyAlive());
    e->health = 1;
    EXPECT_TRUE(anyEnemyAlive());
}

TEST_F(RegistryTest, CheckerCatchesAnEntityMovedBehindTheRegistrysBack) {
    GameEntity* e = add(100, 100);
    e->position.x = 3000;
    std::string why;
    EXPECT_FALSE(checkGrid(&why));
    EXPECT_NE(why.find("no longer covers"), std::string::npos) << why;
    // Files the entity under its new position. Without this the fixture's closing check would fail
    // as well.
    refileEntity(e);
    EXPECT_GRID_OK();
}

// The test is a strict "less than", so a negative radius admits not even distance 0. 5e9 is more
// than a 32-bit int can hold and must be answered without being converted to one; NaN compares
// false with everything.
TEST(ShopRadius, NegativeRadiusReachesNothing) {
    struct Case {
        float d;
        int r;
        bool inside;
    } cases[] = {
        {0, 22500, true}, {22499.9f, 22500, true}, {22500, 22500, false}, // exactly at the radius: outside
        {0, -1, false},   {1e9f, -22500, false},   {5e9f, 22500, false},  {std::nanf(""), 22500, false},
    };
    for (const Case& c : cases) EXPECT_EQ(insideShopRadius(c.d, c.r), c.inside) << c.d << " " << c.r;
}

TEST_F(RegistryTest, NotANumberPositionSortsLastWithoutBreakingTheSort) {
    // 37 and 40 share no factor, so the 40 walls get 40 different x values, 0 to 1950 in steps of
    // 50, in shuffled order.
    for (int i = 0; i < 40; ++i) add(float((i * 37) % 40) * 50.0f, 100);
    owned[7]->position.x = std::nanf("");
    sortForDraw();
    // Stops before the last pair: the last key is NaN, and EXPECT_LE fails on any comparison with
    // NaN.
    for (size_t i = 1; i + 1 < entities().size(); ++i)
        EXPECT_LE(drawOrderKey(entities()[i - 1]), drawOrderKey(entities()[i]));
    EXPECT_EQ(entities().back(), owned[7].get());
    owned[7]->position.x = 100; // back on the grid
    refileEntity(owned[7].get());
}

// ---- the cell entries' copies of mask and box

namespace {

// The entity a segment along z = 500 from x = 100 to 900 meets first with `mask`, and where.
struct FirstHit {
    // nullptr when nothing matched; x then has no meaning.
    GameEntity* entity;
    float x;
};
FirstHit firstHitAlong(int mask) {
    SegmentQueryResult r;
    segmentQuery(vec3{100, 0, 500}, vec3{900, 0, 500}, &r, nullptr, nullptr, mask, false);
    return {r.hits[0], r.nearestPoint.x};
}

} // namespace

TEST_F(RegistryTest, AMaskChangeThroughTheSetterIsSeenByTheNextQuery) {
    GameEntity* e = add(500, 500, 40, 40, kMaskEnemyBody);
    EXPECT_EQ(firstHitAlong(kMaskPlayerBody).entity, nullptr);
    setCollisionMask(e, kMaskPlayerBody);
    EXPECT_GRID_OK();
    EXPECT_EQ(firstHitAlong(kMaskPlayerBody).entity, e);
    EXPECT_EQ(firstHitAlong(kMaskEnemyBody).entity, nullptr);
    setCollisionMask(e, 0);
    EXPECT_GRID_OK();
    EXPECT_EQ(firstHitAlong(kMaskWall).entity, nullptr);
    // An unregistered entity takes the mask and is filed with it when it registers.
    unregisterEntity(e);
    // There are no cell entries to update at this point, so only the entity's own field changes.
    setCollisionMask(e, kMaskEnemyBody);
    registerEntity(e);
    EXPECT_EQ(firstHitAlong(kMaskEnemyBody).entity, e);
}

TEST_F(RegistryTest, BoxChangesWithinTheSameCellsReachTheQueries) {
    // Each change keeps the entity under columns 4 and 5 of rows 4 and 5: only the entries'
    // copies change.
    struct Case {
        const char* what;
        void (*change)(GameEntity*);
        // Where the -x face stands after the change: 510 - 20, 500 - 40 and 520 - 20. An entry
        // with a stale box would still answer 480.
        float entryX;
    } cases[] = {
        {"moved",
         [](GameEntity* e) {
             moveEntity(e, vec3{510, 0, 500});
         },
         490},
        {"resized", [](GameEntity* e) { setEntityBox(e, 80, 40); }, 460},
        {"written and re-filed",
         [](GameEntity* e) {
             e->boxCentreX = 520;
             refileEntity(e);
         },
         500},
    };
    for (const Case& c : cases) {
        GameEntity* e = add(500, 500, 40, 40, kMaskEnemyBody);
        ASSERT_NEAR(firstHitAlong(kMaskEnemyBody).x, 480, 0.02f) << c.what;
        c.change(e);
        EXPECT_GRID_OK();
        const FirstHit h = firstHitAlong(kMaskEnemyBody);
        EXPECT_EQ(h.entity, e) << c.what;
        EXPECT_NEAR(h.x, c.entryX, 0.02f) << c.what;
        // Out of the way of the next case, which files a new entity at the same place.
        unregisterEntity(e);
    }
}

TEST_F(RegistryTest, CheckerCatchesAMaskWrittenBehindTheRegistrysBack) {
    GameEntity* e = add(500, 500, 40, 40, kMaskEnemyBody);
    e->collisionMask = kMaskPlayerBody;
    std::string why;
    EXPECT_FALSE(checkGrid(&why));
    EXPECT_NE(why.find("no longer has"), std::string::npos) << why;
    refileEntity(e);
    EXPECT_GRID_OK();
    EXPECT_EQ(firstHitAlong(kMaskPlayerBody).entity, e);
}

TEST_F(RegistryTest, AMaskAnUpdateWritesItselfIsFiledAfterIt) {
    struct Hider : GameEntity {
        void update() override { collisionMask = 0; }
    };
    Hider h;
    h.placeAt(vec3{500, 0, 500});
    h.collisionMask = kMaskEnemyBody;
    registerEntity(&h);
    // update() writes the field directly, past setCollisionMask, so updateAll has to bring the
    // cell entries up to date itself.
    updateAll();
    EXPECT_GRID_OK();
    EXPECT_EQ(firstHitAlong(kMaskEnemyBody).entity, nullptr);
    unregisterEntity(&h);
}

TEST_F(RegistryTest, ACellForgetsTheMaskOfItsLastEntry) {
    GameEntity* wall = add(550, 550);
    // The index is row * 100 + column: (550, 550) is row 5, column 5, and (2050, 2050) further
    // down is 2020. Both boxes fit inside a single cell, so no neighbour is involved.
    EXPECT_EQ(cellMaskTable()[505], kMaskWall);
    GameEntity* body = add(560, 560, 10, 10, kMaskEnemyBody);
    unregisterEntity(wall);
    // A cell's mask combines those of its entries, so when one leaves it has to be worked out from
    // the ones that remain.
    EXPECT_EQ(cellMaskTable()[505], kMaskEnemyBody);
    moveEntity(body, vec3{2050, 0, 2050});
    EXPECT_EQ(cellMaskTable()[505], 0);
    EXPECT_EQ(cellMaskTable()[2020], kMaskEnemyBody);
}

TEST_F(RegistryTest, ASegmentPastTheGridsEdgeWalksTheRowsItsClampedCellsSpan) {
    // (10050, 50) has column 100, which runs into row 1, column 0: the query walks columns
    // 0 to 99 of rows 0 and 1, and lists what stands there.
    GameEntity* far = add(550, 150, 10, 10, kMaskEnemyBody);
    SegmentQueryResult r;
    // The body covers z 145 to 155 and the segment runs at z 50, so the two never cross. With the
    // last argument true, standing in a walked cell is enough to be listed.
    segmentQuery(vec3{9950, 0, 50}, vec3{10050, 0, 50}, &r, nullptr, nullptr, kMaskEnemyBody, true);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.hits[0], far);
}

TEST_F(RegistryTest, SweepingTwiceAnswersAsTwoSweeps) {
    // A mover at (500, 500) sweeping 200 along +x, with an enemy body and a wall on the way
    // or not; the second sweep only meets walls. A sensor among them leaves the second sweep
    // to the caller.
    struct Case {
        const char* what;
        // 0 leaves that entity out of the scene.
        float bodyX, wallX;
        int sensorMask;
    } cases[] = {
        {"nothing", 0, 0, 0},
        {"a body only", 600, 0, 0},
        {"a wall only", 0, 640, 0},
        {"a body before a wall", 600, 660, 0},
        {"a wall before a body", 660, 600, 0},
        {"a sensor the walls' mask shares", 0, 640, kMaskSensor | kMaskBlocksEnemies},
    };
    // The mover carries the enemy body mask itself, so the wide sweep also has to leave the mover
    // out of its own hits.
    const int wide = kMaskBlocksEnemies | kMaskEnemyBody, narrow = kMaskBlocksEnemies;
    for (const Case& c : cases) {
        GameEntity* mover = add(500, 500, 40, 40, kMaskEnemyBody);
        if (c.bodyX > 0) add(c.bodyX, 500, 40, 40, kMaskEnemyBody);
        if (c.wallX > 0) add(c.wallX, 500, 40, 200, kMaskWall);
        CountingTrigger sensor(560, 500);
        sensor.boxWidth = sensor.boxDepth = 10;
        if (c.sensorMask) {
            sensor.collisionMask = c.sensorMask;
            registerEntity(&sensor);
        }
        const vec3 target{700, 0, 500};

        // Both sets of normals start out alike, so a sweep that hits nothing must leave them alone
        // in both forms to compare equal.
        vec3 n1{1, 1, 1}, n2{1, 1, 1};
        const vec3 first = sweepMove(wide, mover, target, &n1);
        const vec3 second = sweepMove(narrow, mover, target, &n2);
        vec3 m1{1, 1, 1}, m2{1, 1, 1}, both{};
        bool given = false;
        // One call has to give what the two above gave. With the body at 600 and the wall at 660,
        // the wide stop is 580 - 20 - 1 = 559 and the narrow one 640 - 20 - 1 = 619.
        const vec3 stop = sweepMoveTwice(wide, narrow, mover, target, &m1, &both, &m2, &given);

        EXPECT_EQ(given, c.sensorMask == 0) << c.what;
        EXPECT_EQ(stop.x, first.x) << c.what;
        EXPECT_EQ(stop.z, first.z) << c.what;
        EXPECT_EQ(m1.x, n1.x) << c.what;
        EXPECT_EQ(m1.z, n1.z) << c.what;
        // When the second answer is not given, `both` and m2 say nothing, and the caller has to
        // run the narrow sweep itself.
        if (given) {
            EXPECT_EQ(both.x, second.x) << c.what;
            EXPECT_EQ(both.z, second.z) << c.what;
            EXPECT_EQ(m2.x, n2.x) << c.what;
            EXPECT_EQ(m2.z, n2.z) << c.what;
        }
        if (c.sensorMask) unregisterEntity(&sensor);
        // The registry is emptied before the entities are freed, because it holds plain pointers
        // to them.
        ClearRegistry();
        owned.clear();
    }
}
