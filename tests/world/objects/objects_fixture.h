// What the level-object tests share: the real player in a fresh registry (the player
// fixture), a context manager whose current context is a running test game context with a
// real HUD (a message queue without a font and the special button), the enemy types' script
// and animations, a sound manager with recording voices, and a stand-in for the game context
// that answers the context questions and records what the objects ask of it. The HUD side
// of the services reaches the real HUD.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/hud/hud_message_queue.h"
#include "flow/hud/hud_special.h"
#include "script/ilua_dv_context.h"
#include "tests/flow/game/test_contexts.h"
#include "tests/world/combat/enemy_fixture.h"
#include "tests/world/player/player_fixture.h"
#include "tests/world/registry_fixture.h"
#include "tools/formats/wav_writer.h"
#include "world/ai/ai_character_controller.h"
#include "world/ai/path_grid.h"
#include "world/combat/ai_combat_character_entity.h"

namespace objects_test {

/// The game context as the level objects reach it.
class ObjectServices : public testctx::HudServices {
public:
    bool isGameContextCurrent() override { return gameContext; }
    bool isManagerPaused() override { return paused; }
    bool isManagerSwitching() override { return switching; }
    int currentContextIndex() override { return index; }
    int loadingContextDifficulty() override { return difficulty; }
    iLua_DV_Context* contextScript() override { return script; }
    void completeLevel() override { ++completions; }
    void collectMoney() override { ++moneyPickups; }
    void onObjectBroken(const std::string& name) override { broken.push_back(name); }
    const ShopPoint* shopLatch() override { return latch; }
    void setShopLatch(const ShopPoint* holder) override { latch = holder; }
    void setPauseMenu(const std::string& name, bool ignoreFirstRelease) override {
        menus.push_back(name + (ignoreFirstRelease ? "/ignore" : ""));
    }
    void pushHudMessage(const HudMessageRequest& request) override {
        pushed.push_back(request);
        pushed.back().background = nullptr;
        testctx::HudServices::pushHudMessage(request);
    }
    void pauseManager() override {
        if (paused || switching) return;
        paused = true;
        ++pauses;
    }

    bool gameContext = true;
    bool paused = false;
    bool switching = false;
    int index = 10;
    int difficulty = 0;
    iLua_DV_Context* script = nullptr;

    int completions = 0;
    int moneyPickups = 0;
    std::vector<std::string> broken;
    const ShopPoint* latch = nullptr;
    std::vector<std::string> menus;
    int pauses = 0;
    /// Every HUD message asked for (backgrounds not kept).
    std::vector<HudMessageRequest> pushed;
};

/// The script glue's link: the context manager answers it, except that HUD messages go
/// through the stand-in, which records them beside the objects' own.
class ObjectLink : public IScriptGameLink {
public:
    bool isGameContextCurrent() override { return manager->isGameContextCurrent(); }
    void setPauseMenu(const std::string& menu, bool ignoreFirstRelease) override {
        manager->setPauseMenu(menu, ignoreFirstRelease);
    }
    void pauseManager() override { manager->pauseManager(); }
    bool restartMessageIfShowing(const std::string& text, int channel, int holdFrames) override {
        return messages->restartMessageIfShowing(text, channel, holdFrames);
    }
    void pushHudMessage(const HudMessageRequest& request) override { messages->pushHudMessage(request); }
    void setEntryPointName(const std::string& name) override { manager->setEntryPointName(name); }
    void finishCurrentContext(int nextIndex) override { manager->finishCurrentContext(nextIndex); }

    IScriptGameLink* manager = nullptr;
    IScriptGameLink* messages = nullptr;
};

class ObjectsTest : public playertest::PlayerTest {
protected:
    void SetUp() override {
        for (const char* type : {"zombie", "rat", "golem"}) {
            const std::string base = std::string("game/data/compress/xml_bin/") + type;
            archive.add(base + "walk.bin", enemy_test::enemyAnimation(8, false));
            archive.add(base + "attack.bin", enemy_test::enemyAnimation(8, true, 8, 40));
            archive.add(base + "death.bin", enemy_test::enemyAnimation(6, true));
        }
        archive.add("game/data/compress/xml_bin/golemsplit.bin", enemy_test::enemyAnimation(10, true));
        // Items and pickup animations of nineteen compositions; the pickup plays once over
        // three frames.
        archive.add("game/data/compress/xml_bin/items.bin", enemy_test::enemyAnimation(4, false, 19));
        archive.add("game/data/compress/xml_bin/pickup.bin", enemy_test::enemyAnimation(3, true, 1));
        // A spawn point of four compositions (1 its destruction, played once) and a dialog of
        // sixteen (8 to 15 the closing ones, played once).
        archive.add("game/data/compress/xml_bin/spawner.bin", enemy_test::enemyAnimation(3, true, 4));
        archive.add("game/data/compress/xml_bin/dialog.bin", enemy_test::enemyAnimation(3, true, 16));
        archive.add("game/data/compress/xml_bin/prop.bin", enemy_test::enemyAnimation(2, false, 4));
        // Every sound the objects play, a few samples each.
        for (const char* sound :
             {"pickup_gun_01", "pickup_money_01", "clone_modifier_01", "bounce_modifier_01", "acid_modifier_01",
              "pickup_potion_01", "SW_clod_pickup", "SW_glove_pickup", "SW_mind_pickup", "spawn_kill", "door_open"})
            archive.add(std::string("game/data/audio/sounds/") + sound + ".wav",
                        encodeWav(std::vector<s16>(64, 1000), 22050, 1));
        prepare(archive);
        PlayerTest::SetUp();
        clock.setMs(100000);

        sounds = std::make_unique<SoundManager>([this] {
            auto v = std::make_unique<combat_test::RecordingVoice>();
            voices.push_back(v.get());
            return v;
        });
        soundManager = sounds.get();

        manager = std::make_unique<ContextManager>();
        contextManager = manager.get();
        game = new testctx::TestContext(journal, "level10", kContextTypeGame, 10);
        game->state = kContextRunning;
        game->gameHud.messageQueue = std::make_unique<hudMessageQueue>(static_cast<RasterFont*>(nullptr));
        game->gameHud.specialButton = std::make_unique<qor::hudSpecial>();
        manager->current = game;

        contextScript.open();
        lua_State* L = contextScript.state();
        ASSERT_EQ(LuaScript_Iphone::loadBuffer(L, enemy_test::kEnemyScript, std::strlen(enemy_test::kEnemyScript),
                                               "enemies.lua"),
                  0);
        lua_settop(L, 0);
        services.script = &contextScript;
        gameServices = &services;
        link.manager = &manager->services;
        link.messages = &services;
        scriptGameLink = &link;
        resetPathGrid();
        pathSchedule = PathSchedule{};
    }
    void TearDown() override {
        PlayerTest::TearDown();
        gameServices = nullptr;
        scriptGameLink = nullptr;
        manager.reset();
        contextManager = nullptr;
        soundManager = nullptr;
        sounds.reset();
    }

    /// Members a test's archive holds besides the shared ones.
    virtual void prepare(ArchiveFixture&) {}

    /// `n` blank enemies in the recycling pool, as the level build leaves them.
    static void poolBlankEnemies(int n, const char* type = " ") {
        for (int i = 0; i < n; ++i) {
            auto* c = new AICharacterController(360, 0);
            auto* e = new AICombatCharacterEntity(c, type, 0, 30, 0, nullptr);
            c->attach(e);
            e->boxWidth = e->boxDepth = 0;
            e->health = 0;
            e->recyclable = 1;
            e->setActive(false);
            EntityRegistery::putInPool(e);
        }
    }
    /// Registers `e` as the level build does: owned by the registry.
    template <class T>
    T* own(T* e) {
        e->ownedByRegistry = 1;
        EntityRegistery::registerEntity(e);
        return e;
    }
    /// `n` registry steps of 16 ms each.
    void run(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advanceMs(16);
            EntityRegistery::updateAll();
        }
    }
    /// One frame of drawing of the registered entities.
    static void drawFrame() { EntityRegistery::drawLayers(); }
    /// Plays started with the sound of `path` on any voice.
    int playsOf(const char* path) {
        Sound probe(path);
        int n = 0;
        for (combat_test::RecordingVoice* v : voices)
            n += static_cast<int>(std::count(v->played.begin(), v->played.end(), probe.handle.buffer()));
        return n;
    }
    int allPlays() const {
        int n = 0;
        for (combat_test::RecordingVoice* v : voices) n += static_cast<int>(v->played.size());
        return n;
    }
    hudMessageQueue& queue() { return *game->gameHud.messageQueue; }

    std::unique_ptr<SoundManager> sounds;
    std::vector<combat_test::RecordingVoice*> voices;
    testctx::Journal journal;
    std::unique_ptr<ContextManager> manager;
    testctx::TestContext* game = nullptr;
    iLua_DV_Context contextScript;
    ObjectServices services;
    ObjectLink link;
};

} // namespace objects_test
