// The entity factory: each level-file id's row of the table, and the ids that make nothing.
#include <gtest/gtest.h>

#include <typeinfo>

#include "tests/world/combat/enemy_fixture.h"
#include "tests/world/registry_fixture.h"
#include "world/combat/golem_pile_combat_character_entity.h"
#include "world/combat/ice_golem_combat_character_entity.h"
#include "world/level/entity_factory.h"
#include "world/objects/trigger.h"

using namespace EntityRegistery;

// Two ownership rules meet here. The plain ids hand back an entity that is not in the registry, so
// the test deletes it directly, while the trigger comes back registered and has to be taken out
// first.
TEST_F(RegistryTest, FactoryMakesPlainEntitiesAndTriggers) {
    GameEntity* wall = createEntity(kEntityPlain, "collision", vec3{300, 0, 450}, 0);
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->name, "collision");
    EXPECT_EQ(wall->boxCentreX, 300.0f);
    EXPECT_EQ(wall->boxCentreZ, 450.0f);
    EXPECT_FALSE(wall->inRegistry); // the caller completes and registers it
    delete wall;
    GameEntity* alt = createEntity(kEntityPlainAlt, "x", vec3{1, 2, 3}, 0);
    ASSERT_NE(alt, nullptr);
    delete alt;

    // A trigger comes from the pool when one waits there, reset for its new place.
    auto* spent = new Trigger(0, 30, 0);
    // Marked as already fired, so the zero expected below can only come from the factory's reset.
    spent->triggered = 1;
    putInPool(spent);
    GameEntity* t = createEntity(kEntityTrigger, "trigger", vec3{700, 10, 800}, 0);
    // Pointer equality is what proves the reuse: a newly allocated trigger would pass every other
    // check in this block.
    EXPECT_EQ(t, spent);
    EXPECT_EQ(spent->triggered, 0);
    EXPECT_EQ(spent->active, 1);
    EXPECT_EQ(spent->recyclable, 1);
    EXPECT_EQ(spent->boxCentreX, 700.0f);
    EXPECT_EQ(spent->boxCentreZ, 800.0f);
    EXPECT_TRUE(spent->inRegistry);
    EXPECT_GRID_OK();
    // The trigger is still registered here, so it leaves the registry before its memory is freed.
    unregisterEntity(t);
    delete t;

    // An id without a row gives null rather than some default entity, and that holds for a
    // negative id as well.
    for (int id : {0, 6, 9, 10, 11, 99, -1}) EXPECT_EQ(createEntity(id, "", vec3{}, 0), nullptr) << id;
}

// ---- the enemies' rows

using enemy_test::EnemyTest;

// Every row goes through the same call with the same name, position and argument, so whatever
// differs between the results comes from the id alone.
TEST_F(EnemyTest, FactoryRowsOfTheEnemies) {
    const struct {
        int id;
        // A reference, because std::type_info cannot be copied. The objects typeid yields live
        // until the program ends.
        const std::type_info& type;
        const char* name;
        bool registered, recyclable, owned;
        // The record passes a height of 7. Only the fortune row keeps it; the others are expected
        // at 30 whatever the record says.
        float y;
        // The fortune row's 45 depends on the argument 10 passed below, which lies between 0 and
        // 90, both of which give 45 in the angle table further down.
        int team, mask, immunity, viewAngle;
    } rows[] = {
        {kEntityZombie, typeid(AICombatCharacterEntity), "zombie", true, true, false, 30, 1, 8, 0, 360},
        {kEntityFortune, typeid(AICombatCharacterEntity), "fortune", true, false, true, 7, 1, 14, 2, 45},
        {kEntityVorar, typeid(AICombatCharacterEntity), "vorar", true, false, true, 30, 0, 30, 63, 360},
        {kEntityShadowLucas, typeid(AICombatCharacterEntity), "shadowlucas", true, true, false, 30, 1, 8, 2, 360},
        {kEntityIceGolem, typeid(IceGolemCombatCharacterEntity), "golem", true, false, true, 30, 1, 8, 18, 360},
        {kEntityGolemPile, typeid(GolemPileCombatCharacterEntity), "snowtrail", false, true, false, 30, 1, 8, 16, 360},
        {kEntityIceRat, typeid(AICombatCharacterEntity), "icerat", false, true, false, 30, 1, 8, 16, 360},
    };
    for (const auto& r : rows) {
        // The name "record" is passed each time, yet each row expects its own name, so the
        // factory's name wins over the level's.
        GameEntity* e = EntityRegistery::createEntity(r.id, "record", vec3{500, 7, 600}, 10);
        ASSERT_NE(e, nullptr) << r.id;
        auto* enemy = static_cast<AICombatCharacterEntity*>(e);
        // typeid on the dereferenced pointer gives the dynamic type, so a plain AI character in
        // place of one of the golem classes fails here.
        EXPECT_TRUE(typeid(*e) == r.type) << r.id;
        EXPECT_EQ(enemy->name, r.name) << r.id;
        EXPECT_EQ(e->inRegistry, r.registered) << r.id;
        EXPECT_EQ(e->recyclable != 0, r.recyclable) << r.id;
        EXPECT_EQ(e->ownedByRegistry != 0, r.owned) << r.id;
        EXPECT_EQ(e->position.y, r.y) << r.id;
        EXPECT_EQ(e->boxCentreX, 500.0f) << r.id;
        EXPECT_EQ(e->team, r.team) << r.id;
        EXPECT_EQ(e->collisionMask, r.mask) << r.id;
        EXPECT_EQ(e->immunity, r.immunity) << r.id;
        EXPECT_EQ(e->active, 1) << r.id;
        EXPECT_EQ(enemy->dying, 0) << r.id;
        EXPECT_EQ(enemy->getSpawnPoint(), nullptr) << r.id;
        EXPECT_EQ(enemy->ai()->owner, enemy) << r.id;
        EXPECT_EQ(enemy->ai()->viewAngle, r.viewAngle) << r.id;
        // Exactly one entry: zero would mean the enemy was never listed, two that it was listed
        // twice.
        EXPECT_EQ(std::count(aiCharacters.begin(), aiCharacters.end(), enemy), 1) << r.id;
        // The vorar starts charmed and has a fixed box of 90 by 100. The ice golem's box is left
        // unchecked, and for the rest the width follows bodyWidth.
        if (r.id == kEntityVorar) {
            EXPECT_EQ(enemy->ai()->charmed, 1);
            EXPECT_EQ(e->boxWidth, 90.0f);
            EXPECT_EQ(e->boxDepth, 100.0f);
        } else if (r.id != kEntityIceGolem) {
            EXPECT_EQ(e->boxWidth, static_cast<float>(enemy->bodyWidth)) << r.id;
        }
        // What the factory does not register, the test pools (as the golem does).
        if (!r.registered) EntityRegistery::putInPool(e);
    }
    // The fortune teller's angle from the record's.
    const struct {
        // The sign follows the argument, with 0 counted as positive, and the size steps from 45 to
        // 135 just past 90: 90 gives 45, 91 gives 135 and -91 gives -135.
        int arg, angle;
    } angles[] = {{0, 45}, {90, 45}, {91, 135}, {180, 135}, {-1, -45}, {-90, -45}, {-91, -135}, {-180, -135}};
    for (const auto& a : angles) EXPECT_EQ(fortuneViewAngle(a.arg), a.angle) << a.arg;
    // Shadow lucas is immune to everything in the level whose next index is 33.
    enemyServices.nextIndex = 33;
    // The table above expects immunity 2 for this same id, so nextIndex may only be changed after
    // that loop has run.
    GameEntity* boss = EntityRegistery::createEntity(kEntityShadowLucas, "", vec3{800, 0, 800}, 0);
    EXPECT_EQ(boss->immunity, kElementAll);
    // A level change deletes the owned ones and pools the rest; LeakSanitizer checks the end.
    EntityRegistery::ClearRegistry();
    EXPECT_TRUE(EntityRegistery::keptUntilClear().empty());
}
