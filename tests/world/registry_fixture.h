// A fresh registry per test: the grid made without the entity file, everything cleared and
// the pool emptied afterwards, and the grid checker run at the end of every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

#define EXPECT_GRID_OK()                                                                                               \
    do {                                                                                                               \
        std::string why_;                                                                                              \
        EXPECT_TRUE(EntityRegistery::checkGrid(&why_)) << why_;                                                        \
    } while (0)

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        thePlayer = nullptr;
    }
    void TearDown() override {
        EXPECT_GRID_OK();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        thePlayer = nullptr;
        owned.clear();
    }

    /// A plain entity at (x, 0, z) with a w x d box and `mask`, kept alive by the fixture.
    GameEntity* make(float x, float z, float w = 40, float d = 40, int mask = kMaskWall) {
        auto e = std::make_unique<GameEntity>(10, nullptr, x, 0.0f, z, mask);
        e->boxWidth = w;
        e->boxDepth = d;
        owned.push_back(std::move(e));
        return owned.back().get();
    }
    GameEntity* add(float x, float z, float w = 40, float d = 40, int mask = kMaskWall) {
        GameEntity* e = make(x, z, w, d, mask);
        EntityRegistery::registerEntity(e);
        return e;
    }

    std::vector<std::unique_ptr<GameEntity>> owned;
};
