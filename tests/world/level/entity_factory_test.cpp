// The entity factory: each level-file id's row of the table, and the ids that make nothing.
#include <gtest/gtest.h>

#include "tests/world/registry_fixture.h"
#include "world/level/entity_factory.h"
#include "world/objects/trigger.h"

using namespace EntityRegistery;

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
    spent->triggered = 1;
    putInPool(spent);
    GameEntity* t = createEntity(kEntityTrigger, "trigger", vec3{700, 10, 800}, 0);
    EXPECT_EQ(t, spent);
    EXPECT_EQ(spent->triggered, 0);
    EXPECT_EQ(spent->active, 1);
    EXPECT_EQ(spent->recyclable, 1);
    EXPECT_EQ(spent->boxCentreX, 700.0f);
    EXPECT_EQ(spent->boxCentreZ, 800.0f);
    EXPECT_TRUE(spent->inRegistry);
    EXPECT_GRID_OK();
    unregisterEntity(t);
    delete t;

    for (int id : {0, 6, 9, 10, 11, 99, -1}) EXPECT_EQ(createEntity(id, "", vec3{}, 0), nullptr) << id;
}
