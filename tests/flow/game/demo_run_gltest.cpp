// The packed demo played through the real game object and context manager, with input posted
// as the shell posts it (window events through the main loop's handler): from the splash into
// level 10 as a menu action switches (setupTransition), out of the start screen as the Unpause
// action leaves it, then a walk along the yard past its coins and shop to the level-exit key
// and through the gate into level 11, with the entity grid checked after every step. The same
// run draws each frame, and sampled pixels show the world, the HUD, the money counter and the
// shop menu change. Closing in the middle of a level frees everything once (ASan/LSan).
// Every level contexts.lua answers loads and runs; the threshold scene holds the player still
// until the shadow of Lucas strikes her down and the keep follows; his fall there opens the
// gate to the dawn, whose book ends in the credits; and each survival arena ends only in the
// lose menu with its score in the high-score table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <SFML/Window/Event.hpp>

#include "engine/platform/input.h"
#include "flow/game/context_manager.h"
#include "flow/game/game.h"
#include "flow/game/game_context.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_highscore_table.h"
#include "flow/menu/menu_player_gold_text_element.h"
#include "save/save_data.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "tests/flow/game/packed_game_fixture.h"
#include "tests/support/demo_contexts.h"
#include "tests/support/gl_window.h"
#include "world/campaign_state.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/projectile.h"
#include "world/entity/entity_registery.h"
#include "world/objects/trigger.h"
#include "world/player/player_combat_character_entity.h"

namespace {

sf::Event keyEvent(sf::Event::EventType type, int sfmlKey) {
    sf::Event e;
    e.type = type;
    e.key.code = static_cast<sf::Keyboard::Key>(sfmlKey);
    e.key.alt = e.key.control = e.key.shift = e.key.system = false;
    return e;
}

class DemoRun : public PackedGameTest {
protected:
    void hold(int legacy) { loop.handleEvent(keyEvent(sf::Event::KeyPressed, sfmlKeyOf(legacy))); }
    void release(int legacy) { loop.handleEvent(keyEvent(sf::Event::KeyReleased, sfmlKeyOf(legacy))); }
    // The sum of the colour channels in a 64 x 64 block around a screen point.
    static long blockSum(int x, int y, int size = 64) {
        long sum = 0;
        for (const testgl::Pixel& p : testgl::readRect(x - size / 2, y - size / 2, size, size)) sum += p.r + p.g + p.b;
        return sum;
    }
    void enterLevel10() { enterLevel(10); }
    void enter(int index, int mode = kContextModeCampaign) { enterLevel(index, mode); }
    static AICombatCharacterEntity* findEnemy(EnemyType type) {
        for (GameEntity* e : EntityRegistery::entities()) {
            auto* enemy = dynamic_cast<AICombatCharacterEntity*>(e);
            if (enemy && enemy->enemyType == type && enemy->health > 0.0f) return enemy;
        }
        return nullptr;
    }
    static int liveEnemies() {
        int n = 0;
        for (GameEntity* e : EntityRegistery::entities()) n += e->isEnemy() && e->health > 0.0f;
        return n;
    }
};

} // namespace

TEST_F(DemoRun, Level10ToItsExitAndIntoLevel11) {
    enterLevel10();
    ASSERT_NE(thePlayer, nullptr);
    EXPECT_EQ(thePlayer->position.x, 300.0f); // the yard's "start" entry
    EXPECT_EQ(thePlayer->position.z, 300.0f);
    const int down = settingValue(kSettingMoveDown);
    ASSERT_GE(sfmlKeyOf(down), 0);

    pass();
    const long worldBefore = blockSum(512, 384);
    EXPECT_GT(worldBefore, 0); // the yard is drawn
    const int moneyBefore = thePlayer->money;
    bool shopOpened = false;
    vec3 previous = thePlayer->position;
    hold(down);
    int steps = 0;
    for (; steps < 3000 && level() && level()->getIndex() == 10 && !contextManager->switching; ++steps) {
        pass(steps % 10 == 0);
        if (contextManager->paused && !contextManager->switching) {
            // The shop opened its upgrade menu: leave it again.
            shopOpened = true;
            EXPECT_EQ(level()->pauseMenuName, "upgrade_menu_1");
            unpause();
        }
        if (steps == 10) {
            // Walking moves the player down the yard's diagonal.
            EXPECT_GT(thePlayer->position.x, previous.x);
            EXPECT_GT(thePlayer->position.z, previous.z);
        }
    }
    release(down);
    EXPECT_TRUE(shopOpened);
    EXPECT_GT(thePlayer->money, moneyBefore) << "the coins on the walk were picked up";
    ASSERT_TRUE(contextManager->switching) << "the gate was not reached after " << steps << " steps at ("
                                           << thePlayer->position.x << ", " << thePlayer->position.z << ")";
    const int money = thePlayer->money;
    passUntilSwapped();
    ASSERT_NE(level(), nullptr);
    EXPECT_EQ(level()->getIndex(), 11);
    EXPECT_EQ(entryPointName, "from_yard");
    ASSERT_NE(thePlayer, nullptr);
    EXPECT_EQ(thePlayer->money, money);
    // At the crypt's "from_yard" entry (4, 4.5), give or take the one step the load runs.
    EXPECT_NEAR(thePlayer->position.x, 300.0f, 5.0f);
    EXPECT_NEAR(thePlayer->position.z, 337.5f, 5.0f);
    unpause();
    for (int i = 0; i < 30; ++i) pass();
}

TEST_F(DemoRun, PlayChangesWhatIsOnScreen) {
    enterLevel10();
    const int down = settingValue(kSettingMoveDown);
    for (int i = 0; i < 5; ++i) pass();
    // The world fills the middle of the screen, the HUD's meter sits at the bottom and the
    // money counter at the top right.
    EXPECT_GT(blockSum(512, 384), 64 * 64 * 30);
    EXPECT_GT(blockSum(512, 688), 0);
    const long counterBefore = blockSum(900, 24);
    const long worldBefore = blockSum(512, 300);

    // Walking: the camera follows the player over the yard.
    hold(down);
    for (int i = 0; i < 40; ++i) pass();
    release(down);
    pass();
    EXPECT_NE(blockSum(512, 300), worldBefore);

    // Firing: a press on the play field, as the shell posts it, shoots.
    auto shots = [] {
        int n = 0;
        for (GameEntity* e : EntityRegistery::entities()) n += dynamic_cast<Projectile*>(e) != nullptr;
        return n;
    };
    sf::Event press;
    press.type = sf::Event::MouseButtonPressed;
    press.mouseButton.button = sf::Mouse::Left;
    press.mouseButton.x = 800;
    press.mouseButton.y = 500;
    const long aimBefore = blockSum(600, 420, 320);
    loop.handleEvent(press);
    int most = 0;
    long aimDuring = aimBefore;
    for (int i = 0; i < 20; ++i) {
        pass();
        most = std::max(most, shots());
        if (i == 5) aimDuring = blockSum(600, 420, 320);
    }
    sf::Event up = press;
    up.type = sf::Event::MouseButtonReleased;
    loop.handleEvent(up);
    EXPECT_GT(most, 0);
    EXPECT_NE(aimDuring, aimBefore);

    // The money pickups on the walk raise the counter.
    hold(down);
    bool paused = false;
    long counterWhilePaused = -1;
    for (int i = 0; i < 400 && !paused; ++i) {
        pass();
        paused = contextManager->paused;
        if (paused) counterWhilePaused = blockSum(900, 24);
    }
    release(down);
    ASSERT_TRUE(paused) << "the shop did not open";
    EXPECT_GT(thePlayer->money, 0);
    // The shop pauses the level: the counters are not drawn while it is open.
    EXPECT_NE(counterWhilePaused, counterBefore);
    unpause();
    for (int i = 0; i < 60; ++i) pass();
    const long counterAfter = blockSum(900, 24);
    EXPECT_NE(counterAfter, counterBefore) << "the counter shows the money picked up";
    EXPECT_NE(counterAfter, counterWhilePaused);

    // Escape opens the pause menu and the Unpause action closes it again.
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Escape));
    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Escape));
    pass();
    ASSERT_TRUE(contextManager->paused);
    EXPECT_EQ(level()->pauseMenuName, "in_game_menu");
    EXPECT_EQ(level()->inGameMenu->visible_, 1);
    EXPECT_NE(blockSum(900, 24), counterAfter);
    unpause();
    pass();
    EXPECT_EQ(level()->inGameMenu->visible_, 0);
    EXPECT_EQ(level()->state, kContextRunning);
}

TEST_F(DemoRun, ClosingMidLevelFreesEverythingOnce) {
    enterLevel10();
    for (int i = 0; i < 20; ++i) pass();
    // The game object's shutdown clears the world; the sanitizers see any double or missed free.
}

TEST_F(DemoRun, ASurvivalRunThatEndsPutsItsScoreInTheHighScoreTable) {
    passUntilSwapped();
    // What the survival menu's buttons do: the survival mode, then the first arena.
    contextManager->contextMode = 1;
    contextManager->current->setNextIndex(2);
    contextManager->current->changeState(kContextFinished);
    pass(false);
    passUntilSwapped();
    ASSERT_NE(level(), nullptr);
    ASSERT_EQ(level()->getIndex(), 2);
    unpause();
    for (int n = 0; n < 30; ++n) pass(false);

    ASSERT_NE(thePlayer, nullptr);
    thePlayer->money = 777;
    thePlayer->takeDamage(100000, 1, true);
    for (int n = 0; n < 600 && !contextManager->paused; ++n) pass(false);
    ASSERT_TRUE(contextManager->paused) << "the run ends with the lose menu";
    EXPECT_EQ(level()->pauseMenuName, "player_lose");

    // The high-score page reads the table the run wrote.
    qor::EntityMenu page("game/data/compress/xml_bin/highscores.bin", false);
    const qor::MenuHighscoreTable* table = nullptr;
    for (qor::MenuElement* e : page.elements)
        if (auto* t = dynamic_cast<qor::MenuHighscoreTable*>(e)) table = t;
    ASSERT_NE(table, nullptr) << "the high-score page has a table";
    ASSERT_NE(table->saveData, nullptr);
    EXPECT_FALSE(table->saveData->isNew_);
    ASSERT_FALSE(table->saveData->scores.empty());
    EXPECT_EQ(table->saveData->scores[0], 777);
}

// A round that places nowhere in a full table: its score still shows on the lose menu, the
// money counter of the arena under it, beside the table of five.
TEST_F(DemoRun, TheLoseMenuShowsTheRoundsScoreBesideTheTable) {
    SurvivalSaveDataC* best = SurvivalSaveDataC::getInstance();
    best->scores = {5000, 4000, 3000, 2000, 1000};
    best->save();
    SurvivalSaveDataC::destroyInstance();
    enter(2, kContextModeSurvival);
    if (HasFatalFailure()) return;
    for (int n = 0; n < 30; ++n) pass(false);
    ASSERT_NE(thePlayer, nullptr);
    thePlayer->money = 777;
    thePlayer->takeDamage(100000, 1, true);
    for (int n = 0; n < 600 && !contextManager->paused; ++n) pass(false);
    ASSERT_TRUE(contextManager->paused);
    ASSERT_EQ(level()->pauseMenuName, "player_lose");
    for (int n = 0; n < 200; ++n) pass(n % 10 == 0);

    ASSERT_NE(level()->inGameMenu, nullptr);
    qor::EntityMenu* menu = level()->inGameMenu->xmlMenu_;
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->fileName.find("player_lose"), std::string::npos) << menu->fileName;
    const qor::MenuHighscoreTable* table = nullptr;
    const qor::MenuPlayerGoldTextElement* score = nullptr;
    bool labelled = false;
    for (qor::MenuElement* e : menu->elements) {
        if (auto* t = dynamic_cast<qor::MenuHighscoreTable*>(e)) table = t;
        if (auto* g = dynamic_cast<qor::MenuPlayerGoldTextElement*>(e)) score = g;
        else if (auto* t = dynamic_cast<qor::MenuTextElement*>(e))
            labelled = labelled || (t->textKey == "menu_your_score" && !t->text.empty());
    }
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->saveData, nullptr);
    EXPECT_EQ(table->saveData->scores, (std::vector<s32>{5000, 4000, 3000, 2000, 1000}));
    ASSERT_NE(score, nullptr) << "nothing on the lose menu shows the round's score";
    EXPECT_EQ(score->text, "777");
    EXPECT_TRUE(labelled) << "the score has no label";
}

TEST_F(DemoRun, EveryLevelLoadsAndRuns) {
    const auto contexts = democontent::answeredContexts();
    ASSERT_GT(contexts.size(), 10u);
    for (const auto& [index, context] : contexts) {
        SCOPED_TRACE(context.mapPath);
        enter(index, democontent::isSurvival(index) ? kContextModeSurvival : kContextModeCampaign);
        if (HasFatalFailure()) return;
        EXPECT_EQ(level()->mapPath, context.mapPath);
        for (int i = 0; i < 60; ++i) pass(i % 20 == 0);
        ASSERT_NE(thePlayer, nullptr);
        if (contextManager->paused) unpause(); // a shop or a dialog near the entry
    }
}

TEST_F(DemoRun, TheThresholdSceneGivesWayToTheKeepAndTheKeepToTheDawnsCredits) {
    // Through the ossuary's arch, as the scene is reached in play: the level the player
    // leaves names 33 as its next index while the scene is built.
    enter(13);
    enter(33);
    ASSERT_NE(findEnemy(kEnemyShadowLucas), nullptr);
    const vec3 start = thePlayer->position;
    const int down = settingValue(kSettingMoveDown);
    hold(down);
    for (int i = 0; i < 100; ++i) pass(i % 20 == 0);
    release(down);
    EXPECT_EQ(thePlayer->position.x, start.x) << "the player cannot move in the scene";
    EXPECT_EQ(thePlayer->position.z, start.z);
    // The shadow of Lucas, whom nothing harms here, strikes the player down; the keep follows.
    AICombatCharacterEntity* lucas = findEnemy(kEnemyShadowLucas);
    ASSERT_NE(lucas, nullptr);
    const float lucasHealth = lucas->health;
    lucas->takeDamage(100000, 1, false);
    EXPECT_EQ(lucas->health, lucasHealth);
    int steps = 0;
    for (; steps < 20000 && !contextManager->switching; ++steps) pass(false);
    ASSERT_TRUE(contextManager->switching)
        << "still standing after " << steps << " steps, health " << thePlayer->health;
    passUntilSwapped();
    ASSERT_NE(level(), nullptr);
    ASSERT_EQ(level()->getIndex(), 34);
    unpause();
    pass();

    // The keep: its gate opens when Lucas falls.
    Trigger* gate = nullptr;
    for (GameEntity* e : EntityRegistery::entities())
        if (auto* t = dynamic_cast<Trigger*>(e); t && t->kind == 1) gate = t;
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->active);
    lucas = findEnemy(kEnemyShadowLucas);
    ASSERT_NE(lucas, nullptr);
    lucas->takeDamage(static_cast<int>(lucas->maxHealth) + 1, 1, false);
    for (int i = 0; i < 5; ++i) pass(false);
    EXPECT_TRUE(gate->active);
    EntityRegistery::moveEntity(thePlayer, gate->position);
    for (int i = 0; i < 10 && !contextManager->switching; ++i) pass(false);
    ASSERT_TRUE(contextManager->switching) << "the gate did not take the player on";
    passUntilSwapped();
    ASSERT_EQ(level()->getIndex(), 43);
    EXPECT_EQ(entryPointName, "from_keep");
    unpause();

    // The dawn: the book's dialog, then the credits once it has closed.
    bool dialog = false;
    for (int i = 0; i < 600 && !dialog; ++i) {
        EntityRegistery::moveEntity(thePlayer, vec3{600.0f, thePlayer->position.y, 600.0f});
        pass(false);
        dialog = contextManager->paused && level()->pauseMenuName == "dialog_ending";
    }
    ASSERT_TRUE(dialog);
    unpause();
    bool credits = false;
    for (int i = 0; i < 600 && !credits; ++i) {
        pass(i % 20 == 0);
        credits = contextManager->paused && level()->pauseMenuName == "credits";
    }
    EXPECT_TRUE(credits);
}

TEST_F(DemoRun, EachArenaEndsInTheLoseMenuWithItsScoreKept) {
    for (int index = 2; index <= 6; ++index) {
        SCOPED_TRACE(index);
        enter(index, kContextModeSurvival);
        if (HasFatalFailure()) return;
        int most = 0;
        for (int i = 0; i < 400; ++i) {
            pass(i % 50 == 0);
            if (thePlayer) thePlayer->health = thePlayer->maxHealth;
            most = std::max(most, liveEnemies());
        }
        EXPECT_GT(most, 2) << "the graves released their enemies";
        EXPECT_EQ(level()->getIndex(), index) << "nothing but death ends an arena";
        const int score = 1000 + index;
        thePlayer->money = score;
        thePlayer->health = 0.0f;
        bool lost = false;
        for (int i = 0; i < 600 && !lost; ++i) {
            pass(false);
            lost = contextManager->paused && level() && level()->pauseMenuName == "player_lose";
        }
        ASSERT_TRUE(lost);
        SurvivalSaveDataC* scores = SurvivalSaveDataC::getInstance();
        scores->load();
        EXPECT_NE(std::find(scores->scores.begin(), scores->scores.end(), score), scores->scores.end());
        SurvivalSaveDataC::destroyInstance();
    }
}
