// The fixture of GL tests that play the packed demo through the real game object and context
// manager: a private save folder, the build's own data.bin, the manual clock, one fixed step
// at a time with the entity grid checked after each, frames drawn on request, and the switch
// into a level by its context index as a menu action makes it. Header-only: DRAVOLIN_BINARY_DIR
// is defined only for the tests that read what the build makes.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <SFML/Window/Event.hpp>

#include "engine/assets/archive.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/render/texture.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "flow/game/game_context.h"
#include "save/settings.h"
#include "shell/main_loop.h"
#include "tests/support/gl_window.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

class PackedGameTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        std::string pattern = (std::filesystem::temp_directory_path() / "dvdemo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        saveRoot = pattern;
        setenv("XDG_DATA_HOME", saveRoot.c_str(), 1);
        setArchivePath(std::string(DRAVOLIN_BINARY_DIR) + "/data.bin");
        platform::setClock(&clock);
        loadSettings();
        appActive = 1;
        entryPointName.clear();
        game = new qor::Game();
        theGame = game;
        game->initGL();
    }
    void TearDown() override {
        if (IsSkipped()) return;
        delete game;
        game = nullptr;
        theGame = nullptr;
        platform::setClock(nullptr);
        purgeUnreferencedTextures();
        closeArchive();
        freeSharedFileData();
        setArchivePath("data.bin");
        entryPointName.clear();
        std::error_code ec;
        std::filesystem::remove_all(saveRoot, ec);
    }

    // One pass of the loop: one fixed step, the grid checked, one frame drawn.
    void pass(bool draw = true) {
        clock.advanceMs(16);
        game->update();
        std::string why;
        ASSERT_TRUE(EntityRegistery::checkGrid(&why)) << why;
        if (draw) {
            testgl::beginFrame();
            game->draw(sf::FloatRect(0, 0, 1024, 768));
        }
    }
    void passUntilSwapped(int limit = 3000) {
        for (int n = 0; n < limit && (!contextManager || contextManager->switching || !contextManager->current); ++n)
            pass(false);
        ASSERT_TRUE(contextManager && !contextManager->switching)
            << "current state " << (contextManager->current ? contextManager->current->state : -1) << " step "
            << (contextManager->current ? contextManager->current->loadStep : -1) << ", next state "
            << (contextManager->next ? contextManager->next->state : -1) << " step "
            << (contextManager->next ? contextManager->next->loadStep : -1) << " player "
            << (thePlayer ? thePlayer->health : -1.0f) << " next index " << contextManager->current->nextIndex;
    }
    qor::GameContext* level() { return dynamic_cast<qor::GameContext*>(contextManager->current); }
    // What the Unpause action does: the manager's flag and the context's resume().
    void unpause() {
        contextManager->paused = false;
        contextManager->current->resume();
    }
    // Into the level of context `index` as a menu action switches, in campaign or survival
    // play, and past its start screen.
    void enterLevel(int index, int mode = kContextModeCampaign) {
        passUntilSwapped();
        if (contextManager->paused) unpause();
        contextManager->contextMode = mode;
        contextManager->current->setNextIndex(index);
        contextManager->current->changeState(kContextFinished);
        pass(false);
        passUntilSwapped();
        ASSERT_NE(level(), nullptr);
        ASSERT_EQ(level()->getIndex(), index);
        unpause();
    }

    std::filesystem::path saveRoot;
    platform::ManualClock clock{30000};
    MainLoop loop;
    qor::Game* game = nullptr;
};

// The same over the winter campaign: the tests that play its levels take campaign 1.
class WinterGameTest : public PackedGameTest {
protected:
    void SetUp() override {
        PackedGameTest::SetUp();
        if (IsSkipped()) return;
        currentCampaign = 1;
    }
    void TearDown() override {
        PackedGameTest::TearDown();
        currentCampaign = 0;
    }
};

// The window library's code of a key the game knows by its stored code (-1 when none).
inline int sfmlKeyOf(int legacy) {
    for (int k = 0; k < sf::Keyboard::KeyCount; ++k)
        if (legacyKeyCode(k) == legacy) return k;
    return -1;
}
