// The menu actions of a title menu context on a small archive, with a private save folder
// and settings: every menu switch, the New* exits, the argument readers, volumes, profiles,
// language, window mode, quitting, opening addresses, unpausing, element switches, the shop
// actions outside a level and the no-ops.
#include <gtest/gtest.h>

#include <SFML/Audio/Music.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/localization_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/loop_state.h"
#include "engine/platform/shell_open.h"
#include "engine/platform/window_services.h"
#include "flow/game/context_manager.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_context.h"
#include "save/save_data.h"
#include "save/save_paths.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "tests/flow/menu/menu_switches.h"
#include "tests/save/save_folder_fixture.h"
#include "tests/support/archive_fixture.h"
#include "tools/formats/menu_writer.h"
#include "tools/formats/text_writer.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

using namespace qor;

namespace {

// Accepts every target it is given, so a target absent from `opened` was turned down before it
// reached the opener.
struct Recorder : platform::ShellOpener {
    bool open(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};

// Counts each request, including those it refuses, so a test can tell a refused toggle from one
// that never arrived.
struct FakeWindow : IWindowServices {
    bool toggleFullscreen() override {
        ++toggles;
        return accept;
    }
    bool accept = false;
    int toggles = 0;
};

// Lets the sound manager work without playing anything; the tests read the volumes from the
// manager, not from a voice.
struct SilentVoice : SoundVoice {
    void setBuffer(const sf::SoundBuffer*) override {}
    void setVolume(float) override {}
    void play() override {}
    void stop() override {}
    bool isPlaying() const override { return false; }
};

// The actions work on process-wide state: player, context manager, sound manager, settings,
// campaign and save data. SetUp makes only the settings, the sounds and a running title menu. A
// test that needs a player or a context manager creates it, and TearDown deletes it, so a test
// must not delete either without replacing it or setting the pointer to null.
class MenuActionsTest : public SaveFolderTest {
protected:
    void SetUp() override {
        // The base goes first so that the settings and saves used below live in the private
        // folder.
        SaveFolderTest::SetUp();
        // Only these two menus are in the archive. Other switches can be tested by the name they
        // ask for, but not by letting an update load the menu.
        archive.add(menuFilePath("title"), writeMenu(MenuDescription{}));
        archive.add(menuFilePath("options_menu"), writeMenu(MenuDescription{}));
        archive.add("game/data/text/en.utf8", writeTextFile({"Hello"}));
        archive.add("game/data/text/de.utf8", writeTextFile({"Hallo"}));
        archive.write();
        loadSettings();
        sounds = std::make_unique<SoundManager>([] { return std::make_unique<SilentVoice>(); });
        // The global only borrows the manager that `sounds` owns, which is why TearDown clears it
        // before the reset.
        soundManager = sounds.get();
        quitRequested = 0;
        ctx = std::make_unique<MenuContext>("title");
        // Drives the loading by hand: two updates in the loading state, then on to running. The
        // assertion below stops a test before it would use a menu that did not load.
        ctx->loadStep = 0;
        ctx->changeState(kContextLoading);
        ctx->update();
        ctx->update();
        ctx->changeState(kContextRunning);
        ASSERT_NE(ctx->xmlMenu_, nullptr);
    }
    void TearDown() override {
        // The context goes first, while the globals its menu's actions may use are still there.
        ctx.reset();
        if (contextManager) {
            // The current context is a local of a test and not the manager's to touch. Clearing
            // the pointer matters when a test stopped before clearing it itself.
            contextManager->current = nullptr;
            delete contextManager;
            contextManager = nullptr;
        }
        delete thePlayer;
        thePlayer = nullptr;
        soundManager = nullptr;
        sounds.reset();
        delete settings;
        settings = nullptr;
        // The save objects outlive a test unless destroyed, and the next test would then see this
        // one's profile instead of its own folder.
        AdventureSaveDataC::destroyInstance();
        AchievementSaveDataC::destroyInstance();
        LocalizationManager::deleteInstance();
        quitRequested = 0;
        // Back to the values the tests take for granted: the first campaign and difficulty 1.
        currentCampaign = 0;
        currentDifficulty = 1;
        SaveFolderTest::TearDown();
    }

    // Runs `name` as the only action of a button on the menu, with the given arguments.
    int run(const char* name, const std::string& stringArg = "", int intArg = 0) {
        MenuButtonRecord r;
        r.actions.allocate(1);
        r.actions[0].action = name;
        r.actions[0].stringArg = stringArg;
        r.actions[0].intArg = intArg;
        // Each run adds one more button to the menu and leaves it there. The action is then called
        // directly, past the menu's start rule and cooldown, so runs can follow each other without
        // drawing frames.
        auto* button = new MenuButtonElement(ctx->xmlMenu_, r, false);
        ctx->xmlMenu_->addElement(button);
        return call(name, button);
    }
    // Runs `name` as a show or hide list runs it (no sender).
    int call(const char* name, MenuElement* sender = nullptr) {
        MenuFunctor* f = ctx->xmlMenu_->findAction(name);
        EXPECT_NE(f, nullptr) << name;
        // A missing action answers -100, which no test expects, so the caller's comparison fails
        // too and no null functor is called.
        return f ? (*f)(sender, 0, 0) : -100;
    }
    // Clears the request left by an earlier action, so that the next check sees only what its own
    // action asked for.
    void forgetChange() {
        ctx->menuChangePending = 0;
        ctx->nextMenuName.clear();
    }

    ArchiveFixture archive;
    std::unique_ptr<SoundManager> sounds;
    std::unique_ptr<MenuContext> ctx;
};

} // namespace

TEST_F(MenuActionsTest, EachMenuSwitchAsksForItsMenu) {
    // The table is the one the packed-menu tests use to follow switches, so this also shows that
    // their walk goes where the actions really go.
    for (const auto& [action, menu] : kMenuSwitches) {
        forgetChange();
        EXPECT_EQ(call(action), 1) << action;
        EXPECT_EQ(ctx->nextMenuName, menu) << action;
        EXPECT_EQ(ctx->menuChangePending, 1) << action;
        EXPECT_EQ(ctx->currentMenuName, "title") << "the switch waits for the next update";
    }
    // The survival menu also makes the next level build a new player.
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    call("SurvivalMenu");
    EXPECT_FLOAT_EQ(thePlayer->health, -1.0f);
    // The change happens at the next running update.
    call("OptionsMenu");
    // Requests do not queue up: SurvivalMenu had asked for its own menu just before, and the later
    // OptionsMenu replaced it.
    ctx->update();
    EXPECT_EQ(ctx->currentMenuName, "options_menu");
    EXPECT_EQ(ctx->lastMenuName, "title");
    EXPECT_EQ(ctx->xmlMenu_->fileName, menuFilePath("options_menu"));
}

TEST_F(MenuActionsTest, AchievementMenuReloadsThePlayersAchievements) {
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    ASSERT_TRUE(thePlayer->unlockedAchievements.empty());
    // Unlocked since the player was made (another profile's menu, a level).
    AchievementSaveDataC achieved;
    // Written through a separate object straight to profile 1's file, so the action has to read
    // the file to learn of it.
    achieved.slot_ = 1;
    achieved.achievements = {"Hunter", "Vandal"};
    achieved.save();
    EXPECT_EQ(call("AchievementMenu"), 1);
    ASSERT_EQ(thePlayer->unlockedAchievements.size(), 2u);
    // The second entry is checked by name, which shows that the order of the file is kept.
    EXPECT_EQ(thePlayer->unlockedAchievements[1]->name, "Vandal");
    EXPECT_EQ(ctx->nextMenuName, "achievement_menu");
}

TEST_F(MenuActionsTest, NewGamesExitWithTheirLevel) {
    // The arenas.
    const std::pair<const char*, int> arenas[] = {{"NewSurvivalGame", 2},     {"NewSurvivalGameOne", 2},
                                                  {"NewSurvivalGameTwo", 3},  {"NewSurvivalGameThree", 4},
                                                  {"NewSurvivalGameFour", 5}, {"NewSurvivalGameFive", 6}};
    for (const auto& [action, index] : arenas) {
        // Reset in each round, or the exit left by the round before would hide an action that does
        // not set it.
        ctx->xmlMenu_->exit = 0;
        EXPECT_EQ(call(action), 1) << action;
        EXPECT_EQ(ctx->xmlMenu_->exit, 1) << action;
        EXPECT_EQ(ctx->xmlMenu_->nextContext, index) << action;
    }
    // The campaigns start at their first level on a new profile and continue at the saved
    // one otherwise; winter never before 101.
    struct Case {
        const char* action;
        int saved; // the profile's saved level of the campaign, 0 for no save file
        int campaign;
        int index;
    };
    // An adventure without a save starts at 10 and with 12 saved goes on at 12. Winter takes the
    // larger of 101 and the saved level: 50 gives 101, and 105 stays 105.
    const Case cases[] = {
        {"NewAdventureGame", 0, 0, 10}, {"NewAdventureGame", 12, 0, 12}, {"NewWinterGame", 0, 1, 101},
        {"NewWinterGame", 50, 1, 101},  {"NewWinterGame", 101, 1, 101},  {"NewWinterGame", 105, 1, 105},
    };
    for (const Case& c : cases) {
        // Removes the save of the previous case, so that a case with 0 really has no file.
        deleteSaveGame(1);
        if (c.saved) {
            AdventureSaveDataC saved;
            saved.setNewProfileValues();
            saved.savedTransitionId[static_cast<size_t>(c.campaign)] = c.saved;
            saved.save();
        }
        // A new player for each case, so nothing an earlier case loaded into it carries over.
        delete thePlayer;
        thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
        thePlayer->health = 50;
        // Set to the other campaign on purpose, so the check below shows that the action chose it.
        // The health of 50 serves the same end for the -1 expected later.
        currentCampaign = 1 - c.campaign;
        ctx->xmlMenu_->exit = 0;
        testing::internal::CaptureStdout();
        EXPECT_EQ(call(c.action), 1);
        const std::string out = testing::internal::GetCapturedStdout();
        // Only the end of the output is compared, as other lines may come before it.
        EXPECT_TRUE(out.ends_with("xmlMenu_->nextContext: " + std::to_string(c.index) + "\n")) << out;
        EXPECT_EQ(ctx->xmlMenu_->exit, 1) << c.action << " " << c.saved;
        EXPECT_EQ(ctx->xmlMenu_->nextContext, c.index) << c.action << " " << c.saved;
        EXPECT_EQ(currentCampaign, c.campaign) << c.action;
        // The next level builds a new player.
        EXPECT_FLOAT_EQ(thePlayer->health, -1.0f) << c.action;
    }
    EXPECT_EQ(ctx->state, kContextRunning) << "the context finishes at its next update";
    ctx->update();
    EXPECT_EQ(ctx->state, kContextFinished);
    // 105 comes from the last case of the table, so adding a case after it or changing the order
    // changes this number.
    EXPECT_EQ(ctx->getNextIndex(), 105);
}

TEST_F(MenuActionsTest, CheckNewPlayerAsksWhetherTheCampaignIsAtItsStart) {
    EXPECT_EQ(call("CheckNewPlayer"), 0) << "no player";
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    adventure->setNewProfileValues();
    // A new profile stands at the first level of the campaign, which answers 1; moving on to 12
    // answers 0.
    EXPECT_EQ(call("CheckNewPlayer"), 1);
    adventure->savedTransitionId[0] = 12;
    EXPECT_EQ(call("CheckNewPlayer"), 0);
    currentCampaign = 1;
    // Each campaign is judged by its own entry: the first is at 12 by now, but the second has not
    // begun.
    EXPECT_EQ(call("CheckNewPlayer"), 1);
    adventure->savedFinishFlag[1] = 1;
    EXPECT_EQ(call("CheckNewPlayer"), 0) << "a finished campaign is not at its start";
    // 40 lies past the end of the save's vectors, so the action has to check the index before it
    // reads. It then answers as for a campaign that has not begun.
    currentCampaign = 40;
    EXPECT_EQ(call("CheckNewPlayer"), 1) << "a campaign the save has no entry for";
}

TEST_F(MenuActionsTest, ShopActionsOutsideALevel) {
    // On a title there is no selected upgrade, no price and nothing to buy.
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    thePlayer->money = 1000;
    EXPECT_EQ(run("SetUpgrade", "", 3), 0);
    EXPECT_EQ(call("CheckMoneyForUpgrade"), 0);
    // The answer 1 does not mean that something was bought; the unchanged money is the proof that
    // nothing was.
    EXPECT_EQ(call("BuyUpgrade"), 1);
    EXPECT_EQ(thePlayer->money, 1000);
    contextManager = new ContextManager();
    // The same calls once more with a current context that is a plain context and no level, since
    // having a context is not enough to shop.
    qor::Context title(1);
    contextManager->current = &title;
    EXPECT_EQ(run("SetUpgrade", "", 3), 0);
    EXPECT_EQ(call("CheckMoneyForUpgrade"), 0);
    EXPECT_EQ(call("BuyUpgrade"), 1);
    // `title` is a local and is gone before TearDown deletes the manager, so the manager must let
    // go of it here.
    contextManager->current = nullptr;
}

TEST_F(MenuActionsTest, LoadMenuTakesTheButtonsNameAndLoadLastTheMenuBefore) {
    EXPECT_EQ(run("LoadMenu", "options_menu"), 1);
    EXPECT_EQ(ctx->nextMenuName, "options_menu");
    // Carries out the change, which makes title the menu before, the one that LoadLast returns to
    // further down.
    ctx->update();
    forgetChange();
    // From a show or hide list there is no button to name a menu.
    EXPECT_EQ(call("LoadMenu"), 1);
    EXPECT_EQ(ctx->menuChangePending, 0);
    EXPECT_EQ(call("LoadLast"), 1);
    EXPECT_EQ(ctx->nextMenuName, "title");
    EXPECT_EQ(ctx->menuChangePending, 1);
}

TEST_F(MenuActionsTest, VolumesAreStoredAndAskedForWithin0To100) {
    // Asking with -1 answers the stored value (100 by default) and applies it.
    MenuFunctor* sound = ctx->xmlMenu_->findAction("SoundVolume");
    MenuFunctor* music = ctx->xmlMenu_->findAction("MusicVolume");
    // Set to a wrong value first, so that 1.0 afterwards shows that asking also applies the stored
    // volume.
    sounds->soundVolume = 0.2f;
    EXPECT_EQ((*sound)(nullptr, -1, 0), 100);
    EXPECT_FLOAT_EQ(sounds->soundVolume, 1.0f);
    contextManager = new ContextManager();
    contextManager->music.stream = new sf::Music();
    struct Case {
        int arg;      // -1 asks
        s32 stored;   // the setting before
        int result;   // what the action answers
        s32 setting;  // the setting after
        float volume; // the manager's volume factor after
    };
    // Setting a volume answers 0; asking answers the volume in use and leaves the setting as it
    // was. A stored 127 is answered as 100 and -128 as 0, while 300 is 256 + 44 and so gives 44,
    // yet all three stay in the settings unchanged.
    const Case cases[] = {
        {40, 100, 0, 40, 0.4f},    {0, 100, 0, 0, 0.0f},
        {100, 7, 0, 100, 1.0f},    {250, 100, 0, 100, 1.0f}, // a value past 100 is held there, not wrapped to -6
        {-1, 40, 40, 40, 0.4f},    {-1, 127, 100, 127, 1.0f},
        {-1, -128, 0, -128, 0.0f}, {-1, 300, 44, 300, 0.44f}, // the low byte of what the file holds
    };
    // Sound and music go through the same cases, as both follow the same rules on their own
    // setting.
    for (const Case& c : cases) {
        settingValue(kSettingSound) = c.stored;
        EXPECT_EQ((*sound)(nullptr, c.arg, 0), c.result) << c.arg << " " << c.stored;
        EXPECT_EQ(settingValue(kSettingSound), c.setting) << c.arg << " " << c.stored;
        EXPECT_NEAR(sounds->soundVolume, c.volume, 1e-6f) << c.arg << " " << c.stored;

        settingValue(kSettingMusic) = c.stored;
        EXPECT_EQ((*music)(nullptr, c.arg, 0), c.result) << c.arg << " " << c.stored;
        EXPECT_EQ(settingValue(kSettingMusic), c.setting) << c.arg << " " << c.stored;
        EXPECT_NEAR(sounds->musicVolume, c.volume, 1e-6f) << c.arg << " " << c.stored;
        // The stream never gets -1 or a value past 100.
        EXPECT_NEAR(contextManager->music.stream->getVolume(), c.volume * 100.0f, 1e-3f) << c.arg << " " << c.stored;
    }
}

TEST_F(MenuActionsTest, ProfilesAreChosenLoadedAndErased) {
    // Profile 2 has a save that continues at level 12 and an achievement list.
    {
        // Local save objects write profile 2's files without touching the shared instances, so
        // those can learn of them only through the ProfileTwo action.
        AdventureSaveDataC saved;
        saved.slot_ = 2;
        saved.setNewProfileValues();
        saved.savedTransitionId[0] = 12;
        saved.save();
        AchievementSaveDataC achieved;
        achieved.slot_ = 2;
        achieved.achievements = {"Hunter"};
        achieved.save();
    }
    ASSERT_TRUE(std::filesystem::exists(getSaveGamePath(2)));
    EXPECT_EQ(call("ProfileTwo"), 1);
    EXPECT_EQ(ctx->profileId, 2);
    EXPECT_EQ(settingValue(kSettingProfile), 2);
    // The pointer is kept to the end of the test: choosing and erasing profiles refills this one
    // instance and does not replace it.
    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    EXPECT_EQ(adventure->slot_, 2);
    EXPECT_EQ(adventure->savedTransitionId[0], 12);
    EXPECT_EQ(AchievementSaveDataC::getInstance()->slot_, 2);

    EXPECT_EQ(call("EraseProfile"), 1);
    EXPECT_FALSE(std::filesystem::exists(getSaveGamePath(2)));
    EXPECT_FALSE(std::filesystem::exists(getAchievementsPath(2)));
    // The profile now loads as new.
    EXPECT_EQ(adventure->savedTransitionId[0], 10);

    // A player in play takes the profile's progress and enters the next level at its saved
    // entry point.
    {
        AdventureSaveDataC saved;
        saved.slot_ = 3;
        saved.setNewProfileValues();
        saved.savedTransitionId[0] = 14;
        saved.savedMoney = 77;
        saved.save();
    }
    // Made only now: the profile actions above ran without a player and had just the save data to
    // change.
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    EXPECT_EQ(call("ProfileThree"), 1);
    EXPECT_EQ(settingValue(kSettingProfile), 3);
    EXPECT_EQ(thePlayer->progress, 14);
    EXPECT_EQ(thePlayer->money, 77);
    EXPECT_TRUE(thePlayer->entryFromSave);
    EXPECT_EQ(call("ProfileOne"), 1);
    EXPECT_EQ(adventure->slot_, 1);
    EXPECT_EQ(call("UseProfile"), 1);
}

TEST_F(MenuActionsTest, ContextModeAndDifficultyComeFromTheButton) {
    // Without a manager or a button nothing happens.
    EXPECT_EQ(run("SetNextContextMode", "", 1), 1);
    contextManager = new ContextManager();
    EXPECT_EQ(run("SetNextContextMode", "", 1), 1);
    // The mode stays 1 after the call without a button below, so a missing button does not set it
    // back to 0.
    EXPECT_EQ(contextManager->contextMode, 1);
    EXPECT_EQ(call("SetNextContextMode"), 1);
    EXPECT_EQ(contextManager->contextMode, 1);

    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    adventure->setNewProfileValues();
    // Without a player the difficulty is not taken.
    EXPECT_EQ(run("SetDifficulty", "", 3), 1);
    EXPECT_EQ(currentDifficulty, 1);
    thePlayer = new PlayerCombatCharacterEntity(nullptr, nullptr, 0, 0, 0);
    // With the second campaign current, only entry 1 may change; entry 0 keeps its 1.
    currentCampaign = 1;
    EXPECT_EQ(run("SetDifficulty", "", 3), 1);
    EXPECT_EQ(currentDifficulty, 3);
    EXPECT_EQ(adventure->difficulty[1], 3);
    EXPECT_EQ(adventure->difficulty[0], 1);
    // A save with shorter vectors is not written past its end.
    adventure->difficulty.resize(1);
    // Campaign 1 has no entry in a vector of length 1. The difficulty in play still becomes 2, but
    // the vector is neither written nor made longer.
    EXPECT_EQ(run("SetDifficulty", "", 2), 1);
    EXPECT_EQ(currentDifficulty, 2);
    EXPECT_EQ(adventure->difficulty.size(), 1u);
}

TEST_F(MenuActionsTest, SetLanguageStoresTheLanguageAndLoadsItsTexts) {
    LocalizationManager* texts = LocalizationManager::getInstance();
    // Loads the English text first, so that "Hallo" afterwards proves the change. Language 2 is
    // the one that reads de.utf8.
    texts->loadLanguage(0);
    EXPECT_EQ(run("SetLanguage", "", 2), 1);
    EXPECT_EQ(settingValue(kSettingLanguage), 2);
    EXPECT_EQ(texts->getLanguage(), 2);
    ASSERT_NE(texts->getText(0), nullptr);
    EXPECT_STREQ(texts->getText(0), "Hallo");
    // -1 is no language: stored, but the texts stay.
    EXPECT_EQ(run("SetLanguage", "", -1), 1);
    EXPECT_EQ(settingValue(kSettingLanguage), -1);
    EXPECT_STREQ(texts->getText(0), "Hallo");
    // From a show list: nothing.
    EXPECT_EQ(call("SetLanguage"), 1);
    EXPECT_EQ(settingValue(kSettingLanguage), -1);
}

TEST_F(MenuActionsTest, WindowModeQuitAndAddressesGoToTheirServices) {
    EXPECT_EQ(call("WindowedModeToggle"), 0) << "no window";
    FakeWindow window;
    windowServices = &window;
    EXPECT_EQ(call("WindowedModeToggle"), 0) << "refused";
    window.accept = true;
    EXPECT_EQ(call("WindowedModeToggle"), 1);
    // Two, not three: the first call had no window to reach, while the refused one did reach it.
    EXPECT_EQ(window.toggles, 2);
    // `window` is a local, so the global pointer must not keep it past the end of the test; the
    // opener below is unset for the same reason.
    windowServices = nullptr;

    EXPECT_EQ(call("QuitGame"), 1);
    EXPECT_EQ(quitRequested, 1);

    Recorder opener;
    platform::setShellOpener(&opener);
    // The characters with a meaning to a shell must arrive as they are, in one string, neither
    // split nor expanded.
    EXPECT_EQ(run("ShellExec", "a;$(x)"), 1);
    // A target that starts with a dash could be taken for an option by the program that opens it.
    // It answers 1 all the same, so conditional actions after it still run.
    EXPECT_EQ(run("ShellExec", "-rf"), 1) << "refused, and the menu goes on";
    EXPECT_EQ(call("ShellExec"), 1);
    platform::setShellOpener(nullptr);
    EXPECT_EQ(opener.opened, (std::vector<std::string>{"a;$(x)"}));
}

TEST_F(MenuActionsTest, UnpauseResumesOnlyAPausedContext) {
    contextManager = new ContextManager();
    struct Case {
        int state;
        bool switching;
        int after;
    };
    const Case cases[] = {
        {kContextPaused, false, kContextRunning},
        // A running title context stays running (it would otherwise never be drawn again).
        {kContextRunning, false, kContextRunning},
        {kContextPaused, true, kContextPaused},
        {kContextLoading, false, kContextLoading},
    };
    for (const Case& c : cases) {
        qor::Context level(10);
        level.state = kContextRunning;
        // The paused case goes through `pause()` from the running state, so the context holds
        // whatever a real pause leaves behind; the other states are simply set.
        if (c.state == kContextPaused) level.pause();
        else level.state = c.state;
        contextManager->current = &level;
        contextManager->paused = true;
        contextManager->switching = c.switching;
        forgetChange();
        EXPECT_EQ(call("Unpause"), 1);
        EXPECT_EQ(level.state, c.after) << c.state << " " << c.switching;
        // The manager's flag starts out true and is cleared unless a switch of contexts is under
        // way, so afterwards it equals `switching`.
        EXPECT_EQ(contextManager->paused, c.switching) << c.state;
        // Asked for in every case, even when the context itself was not resumed.
        EXPECT_EQ(ctx->nextMenuName, "empty_menu");
        // `level` ends with this round of the loop, so the manager must not go on pointing at it.
        contextManager->current = nullptr;
    }
    contextManager->switching = false;
    forgetChange();
    EXPECT_EQ(call("Unpause"), 1) << "no current context";
    EXPECT_EQ(ctx->nextMenuName, "empty_menu");
}

TEST_F(MenuActionsTest, ElementsAreShownAndHiddenById) {
    auto* one = new MenuElement(ctx->xmlMenu_);
    one->id = 1;
    auto* two = new MenuElement(ctx->xmlMenu_);
    two->id = 2;
    two->setVisible(false);
    two->setEnabled(false);
    ctx->xmlMenu_->addElement(one);
    ctx->xmlMenu_->addElement(two);
    // Enabling both shows the element and lets it be used; it starts with both off so that each
    // change is seen.
    EXPECT_EQ(run("EnableElement", "", 2), 1);
    EXPECT_EQ(two->visible, 1);
    EXPECT_EQ(two->enabled, 1);
    EXPECT_EQ(run("DisableElement", "", 1), 1);
    EXPECT_EQ(one->visible, 0);
    EXPECT_EQ(one->enabled, 0);
    // Ids that match no element, and calls without a button, change nothing.
    EXPECT_EQ(run("EnableElement", "", 99), 1);
    EXPECT_EQ(run("DisableElement", "", -1), 1);
    EXPECT_EQ(call("DisableElement"), 1);
    EXPECT_EQ(two->visible, 1);
    // The profile's marker; a slot below 1 shows marker 1. The result 0 makes the
    // conditional actions after it skip.
    ctx->profileId = 2;
    // Hides marker 2 again, since an earlier step had shown it and the next check would pass
    // without the action doing anything.
    run("DisableElement", "", 2);
    EXPECT_EQ(call("EnableElementOnProfileId"), 0);
    EXPECT_EQ(two->visible, 1);
    ctx->profileId = 0;
    EXPECT_EQ(call("EnableElementOnProfileId"), 0);
    EXPECT_EQ(one->visible, 1);
    ctx->profileId = 3;
    // No element has the id 3, and the answer is 0 here too, so the actions that follow are
    // skipped whether or not a marker was found.
    EXPECT_EQ(call("EnableElementOnProfileId"), 0);
}

TEST_F(MenuActionsTest, TheNoOpsLeaveSettingsMenusAndContextsAsTheyWere) {
    contextManager = new ContextManager();
    // A copy of the whole map, so a changed, added or removed setting is noticed, whichever key it
    // has.
    const std::map<u32, s32> before = settings->intMap;
    const char* noOps[] = {"MoreQuarnGames",     "ControllerMovement", "TouchMovement", "TiltMovement",
                           "ControllerFiring",   "TouchFiring",        "TiltFiring",    "iPodLibrary",
                           "GameMusic",          "iPodMusic",          "NoMusic",       "LaunchBrowser",
                           "ShowFaceBookButton", "HideFaceBookButton", "PlayStartMovie"};
    for (const char* name : noOps) {
        testing::internal::CaptureStdout();
        // Run with both arguments filled in and then without a button, so that neither a given
        // value nor a missing sender makes the action do something.
        EXPECT_EQ(run(name, "x", 5), 1) << name;
        EXPECT_EQ(call(name), 1) << name;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << name;
    }
    // Checked once after all the names. If one of these fails, the culprit has to be found by
    // shortening the list.
    EXPECT_EQ(settings->intMap, before);
    EXPECT_EQ(ctx->menuChangePending, 0);
    EXPECT_EQ(ctx->xmlMenu_->exit, 0);
    EXPECT_EQ(ctx->state, kContextRunning);
    EXPECT_EQ(contextManager->contextMode, 0);
    EXPECT_FALSE(contextManager->paused);
    EXPECT_EQ(quitRequested, 0);
}
