// A player in a test world: a fresh registry, a manual clock, a recording level, a private
// save folder, and a data.bin holding the achievements script and every player animation as
// sixteen image-less compositions of ten frames (so no texture is made). The death file is
// left out unless a test asks for it: an empty death animation ends at its first update.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/clock.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/anim_file.h"
#include "save/save_data.h"
#include "tests/save/save_folder_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/recording_services.h"
#include "tools/formats/anim_writer.h"
#include "world/ai/character_controller.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_animation_set.h"
#include "world/player/player_combat_character_entity.h"

namespace playertest {

/// A controller whose outputs the test writes.
class ScriptedController : public ICharacterController {
public:
    void update() override { ++updates; }
    int updates = 0;
};

/// An image-less animation of `compositions` compositions of `frames` frames.
inline std::vector<u8> blankAnimation(int compositions, int frames, bool loop = true) {
    AnimFile f;
    f.compositions.allocate(static_cast<u32>(compositions));
    for (int i = 0; i < compositions; ++i) {
        AnimComposition& c = f.compositions[static_cast<u32>(i)];
        c.fps = 10;
        c.loop = loop ? 0 : -1;
        c.layers.allocate(1);
        c.layers[0].source = -1;
        c.layers[0].keys.allocate(2);
        c.layers[0].keys[0] = AnimKeyframe{};
        c.layers[0].keys[1] = AnimKeyframe{};
        c.layers[0].keys[1].frame = static_cast<s16>(frames - 1);
    }
    return writeAnimFile(f);
}

inline std::string animPath(const std::string& name) { return std::string(kAnimFolder) + name + ".bin"; }

class PlayerTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        const char* names[] = {"mainchar_walk_lower",
                               "mainchar_walk_upper_heavypose",
                               "mainchar_walk_upper_riflepose",
                               "crossbow_fire",
                               "machinegun_fire",
                               "coilgun_fire",
                               "launcher_fire",
                               "flamethrower_fire",
                               "icegun_fire",
                               "crossbow_idle",
                               "machinegun_idle",
                               "coilgun_idle",
                               "launcher_idle",
                               "flamethrower_idle",
                               "icegun_idle"};
        for (const char* n : names) archive.add(animPath(n), blankAnimation(16, 10));
        if (withDeath) archive.add(animPath("mainchar_death"), blankAnimation(16, 10, false));
        archive.addText("game/data/luascripts/achievements.lua", "function getAchievementInfo(n) end");
        archive.write();
        platform::setClock(&clock);
        EntityRegistery::initGrid();
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        currentCampaign = 0;
        currentDifficulty = 1;
    }
    void TearDown() override {
        std::string why;
        EXPECT_TRUE(EntityRegistery::checkGrid(&why)) << why;
        // The registry deletes a registered player.
        if (player && player->inRegistry) EntityRegistery::unregisterEntity(player.get());
        thePlayer = nullptr;
        // Shots go to the pool, as a level change leaves them.
        std::vector<GameEntity*> all = EntityRegistery::entities();
        for (GameEntity* e : all)
            if (e->recyclable) {
                EntityRegistery::unregisterEntity(e);
                EntityRegistery::putInPool(e);
            }
        EntityRegistery::ClearRegistry();
        EntityRegistery::clearPool();
        player.reset();
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        SurvivalSaveDataC::destroyInstance();
        platform::setClock(nullptr);
        currentDifficulty = 1;
        SaveFolderTest::TearDown();
    }

    /// A player with a body and a scripted controller at (x, 0, z) (the spawn offset is
    /// taken back), registered when asked, with a 20 x 60 player-body box as the level
    /// load gives it.
    PlayerCombatCharacterEntity& makePlayer(bool registered = false, float x = 1000, float z = 1000) {
        controller = new ScriptedController();
        player = std::make_unique<PlayerCombatCharacterEntity>(
            controller, new AESprite(animPath("mainchar_walk_upper_riflepose").c_str(), true, true), 0, 0, 0);
        player->collisionMask = kMaskPlayerBody;
        player->boxWidth = 20;
        player->boxDepth = 60;
        player->placeAt({x, 0, z});
        thePlayer = player.get();
        if (registered) {
            EntityRegistery::registerEntity(player.get());
        }
        return *player;
    }

    /// Steps the player n times (the clock stands still, so no animation moves on by itself).
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) player->update();
    }

    bool withDeath = false;
    ArchiveFixture archive;
    platform::ManualClock clock;
    RecordingServices level;
    ScriptedController* controller = nullptr;
    std::unique_ptr<PlayerCombatCharacterEntity> player;
};

} // namespace playertest
