// The menu action names in registration order and their handlers. Handlers that need
// arguments read them from the sending button at the action's position; from a show or
// hide list, or from a slider, they do nothing. The New* actions make the menu exit with
// the index of the level or arena to start; the shop actions work on the game context in
// play and its player.
#include <algorithm>
#include <cstdio>

#include "engine/assets/localization_manager.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/loop_state.h"
#include "engine/platform/shell_open.h"
#include "engine/platform/window_services.h"
#include "flow/context/context_manager_link.h"
#include "flow/context/game_context_link.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_context.h"
#include "flow/menu/menu_dialog_element.h"
#include "save/save_data.h"
#include "save/save_paths.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "world/campaign_state.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace qor {

namespace {

// Each row ties a name from the menu files to a member function that the menu context registers as
// a functor. A lookup is exact, case-sensitive and returns the first registration, so a second row
// with the same name would never be reached. Two names may share one handler, as NewSurvivalGame
// and NewSurvivalGameOne do. Renaming an entry breaks the menu files that use it, because an
// unregistered name is skipped when a list runs.
const MenuContext::ActionBinding kBindings[] = {
    {"MainMenu", &MenuContext::actionMainMenu},
    {"NewAdventureGame", &MenuContext::actionNewAdventureGame},
    {"NewWinterGame", &MenuContext::actionNewWinterGame},
    {"NewSurvivalGame", &MenuContext::actionNewSurvivalGame},
    {"NewSurvivalGameOne", &MenuContext::actionNewSurvivalGame},
    {"NewSurvivalGameTwo", &MenuContext::actionNewSurvivalGameTwo},
    {"NewSurvivalGameThree", &MenuContext::actionNewSurvivalGameThree},
    {"NewSurvivalGameFour", &MenuContext::actionNewSurvivalGameFour},
    {"NewSurvivalGameFive", &MenuContext::actionNewSurvivalGameFive},
    {"SurvivalMenu", &MenuContext::actionSurvivalMenu},
    {"ChangeProfile", &MenuContext::actionChangeProfile},
    {"MoreQuarnGames", &MenuContext::actionMoreQuarnGames},
    {"OptionsMenu", &MenuContext::actionOptionsMenu},
    {"HighscoreMenu", &MenuContext::actionHighscoreMenu},
    {"InGameOptionsMenu", &MenuContext::actionInGameOptionsMenu},
    {"HelpMenu", &MenuContext::actionHelpMenu},
    {"IngameHelpMenu", &MenuContext::actionIngameHelpMenu},
    {"UpgradeMenu", &MenuContext::actionUpgradeMenu},
    {"UpgradesTwo", &MenuContext::actionUpgradesTwo},
    {"UpgradesThree", &MenuContext::actionUpgradesThree},
    {"AchievementMenu", &MenuContext::actionAchievementMenu},
    {"AchievementMenuTwo", &MenuContext::actionAchievementMenuTwo},
    {"AchievementMenuThree", &MenuContext::actionAchievementMenuThree},
    {"AchievementMenuFour", &MenuContext::actionAchievementMenuFour},
    {"AchievementMenuFive", &MenuContext::actionAchievementMenuFive},
    {"InGameAchievementMenu", &MenuContext::actionInGameAchievementMenu},
    {"InGameAchievementMenuTwo", &MenuContext::actionInGameAchievementMenuTwo},
    {"InGameAchievementMenuThree", &MenuContext::actionInGameAchievementMenuThree},
    {"InGameAchievementMenuFour", &MenuContext::actionInGameAchievementMenuFour},
    {"InGameAchievementMenuFive", &MenuContext::actionInGameAchievementMenuFive},
    {"InGameMenu", &MenuContext::actionInGameMenu},
    {"HelpMenu2", &MenuContext::actionHelpMenu2},
    {"HelpMenu3", &MenuContext::actionHelpMenu3},
    {"HelpMenu4", &MenuContext::actionHelpMenu4},
    {"Credits", &MenuContext::actionCredits},
    {"ControllerMovement", &MenuContext::actionControllerMovement},
    {"TouchMovement", &MenuContext::actionTouchMovement},
    {"TiltMovement", &MenuContext::actionTiltMovement},
    {"ControllerFiring", &MenuContext::actionControllerFiring},
    {"TouchFiring", &MenuContext::actionTouchFiring},
    {"TiltFiring", &MenuContext::actionTiltFiring},
    {"iPodLibrary", &MenuContext::actionIPodLibrary},
    {"GameMusic", &MenuContext::actionGameMusic},
    {"iPodMusic", &MenuContext::actionIPodMusic},
    {"NoMusic", &MenuContext::actionNoMusic},
    {"ProfileOne", &MenuContext::actionProfileOne},
    {"ProfileTwo", &MenuContext::actionProfileTwo},
    {"ProfileThree", &MenuContext::actionProfileThree},
    {"UseProfile", &MenuContext::actionUseProfile},
    {"EraseProfile", &MenuContext::actionEraseProfile},
    {"SetUpgrade", &MenuContext::actionSetUpgrade},
    {"CheckMoneyForUpgrade", &MenuContext::actionCheckMoneyForUpgrade},
    {"EnableElementOnProfileId", &MenuContext::actionEnableElementOnProfileId},
    {"EnableElement", &MenuContext::actionEnableElement},
    {"DisableElement", &MenuContext::actionDisableElement},
    {"BuyUpgrade", &MenuContext::actionBuyUpgrade},
    {"LoadMenu", &MenuContext::actionLoadMenu},
    {"Unpause", &MenuContext::actionUnpause},
    {"AdvanceElement", &MenuContext::actionAdvanceElement},
    {"LaunchBrowser", &MenuContext::actionLaunchBrowser},
    {"ShowFaceBookButton", &MenuContext::actionShowFaceBookButton},
    {"HideFaceBookButton", &MenuContext::actionHideFaceBookButton},
    {"SoundVolume", &MenuContext::actionSoundVolume},
    {"MusicVolume", &MenuContext::actionMusicVolume},
    {"SetNextContextMode", &MenuContext::actionSetNextContextMode},
    {"LoadLast", &MenuContext::actionLoadLast},
    {"SetDifficulty", &MenuContext::actionSetDifficulty},
    {"CheckNewPlayer", &MenuContext::actionCheckNewPlayer},
    {"PlayStartMovie", &MenuContext::actionPlayStartMovie},
    {"SetLanguage", &MenuContext::actionSetLanguage},
    {"WindowedModeToggle", &MenuContext::actionWindowedModeToggle},
    {"QuitGame", &MenuContext::actionQuitGame},
    {"ShellExec", &MenuContext::actionShellExec},
};

} // namespace

// The span points at the static table itself, so it stays valid for the whole run and nothing is
// copied.
std::span<const MenuContext::ActionBinding> MenuContext::actionBindings() { return kBindings; }

// Keeps the low eight bits and reads them as a signed byte. 100 stays 100, 200 (0xC8) becomes -56
// and 256 becomes 0, so a volume read back this way has to go through heldVolume again.
s32 storedSettingByte(s32 value) { return static_cast<s8>(value & 0xFF); }

// Both the values coming from a slider and those read from the settings pass through here, so a
// negative byte such as -56 ends as 0.
int heldVolume(int value) { return std::clamp(value, 0, kVolumeMax); }

// Picks the level index at which a campaign resumes. It relies on the save having been loaded
// already, since isNew_ and the saved transitions decide the result.
int campaignStartIndex(const AdventureSaveDataC& save, int campaign) {
    const int first = campaignFirstLevel(campaign);
    // A new save, a negative campaign or one past the end of the saved list falls back to the
    // campaign's first level. The range tests must stay ahead of the indexing below.
    if (save.isNew_ || campaign < 0 || static_cast<size_t>(campaign) >= save.savedTransitionId.size()) return first;
    const int saved = save.savedTransitionId[static_cast<size_t>(campaign)];
    // The winter campaign never starts before its first level.
    return campaign == kCampaignWinter ? std::max(saved, first) : saved;
}

namespace {

// The cast gives null both for a null sender (show and hide lists) and for an element that is not
// a button, such as a slider. Handlers that read arguments must test the result first.
MenuButtonElement* buttonOf(MenuElement* sender) { return dynamic_cast<MenuButtonElement*>(sender); }

// Effect volumes are the setting / 100, held to 0..1.
void applySoundVolume(int percent) {
    // 50 percent becomes 0.5. Without a sound manager nothing is applied, but the callers still
    // store the setting.
    if (soundManager) soundManager->soundVolume = static_cast<float>(heldVolume(percent)) / 100.0f;
}

// The two receivers use different scales: for 50 the sound manager gets 0.5, while the context
// manager gets 50. Each is skipped on its own when it is absent.
void applyMusicVolume(int percent) {
    const int v = heldVolume(percent);
    if (soundManager) soundManager->musicVolume = static_cast<float>(v) / 100.0f;
    if (IContextManager* manager = contextManagerLink()) manager->setMusicVolume(static_cast<float>(v));
}

// The element named by the sending button's integer argument, or null.
MenuElement* elementNamedBy(EntityMenu* menu, MenuElement* sender, int arg) {
    // Here arg is the action's position in the button's list, not an element id; the id is the
    // integer stored with that action. A position without a record reads as id 0.
    MenuButtonElement* button = buttonOf(sender);
    return button && menu ? menu->getElementById(button->actionIntArg(arg)) : nullptr;
}

// Both flags change together because a button draws its sprite and caption by enabled, but its
// hover effects by visible. A null element is accepted, so callers can pass a lookup result
// straight in.
void show(MenuElement* e, bool on) {
    if (!e) return;
    e->setVisible(on);
    e->setEnabled(on);
}

} // namespace

// Shared by the handlers that only switch screens. The result 1 matters: runActionList skips
// conditional actions while the last result is below 1, so the actions after a menu switch can
// still run.
int MenuContext::goTo(const char* name) {
    requestMenu(name);
    return 1;
}

// Ends the menu by leaving a request in it: the index goes into nextContext and exit tells the
// menu context to finish and switch. Nothing is torn down here, so the rest of the running action
// list still executes. With no menu loaded the call has no effect and still returns 1.
int MenuContext::leaveFor(int index) {
    if (xmlMenu_) {
        xmlMenu_->nextContext = index;
        xmlMenu_->exit = 1;
    }
    return 1;
}

// Common path of the adventure and winter actions: it records the campaign, reloads the save,
// turns it into a level index and asks the menu to exit with that index.
int MenuContext::startCampaign(int campaign) {
    currentCampaign = campaign;
    // A new player is built for the campaign instead of carrying this one over.
    if (thePlayer) thePlayer->health = -1.0f;
    // The load has to come before campaignStartIndex, which would otherwise decide from whatever
    // progress was in memory.
    AdventureSaveDataC* save = AdventureSaveDataC::getInstance();
    save->load();
    const int index = campaignStartIndex(*save, campaign);
    if (thePlayer) thePlayer->health = -1.0f;
    std::printf("xmlMenu_->nextContext: %d\n", index);
    return leaveFor(index);
}

int MenuContext::actionMainMenu(MenuElement*, int, int) { return goTo("main_menu"); }
int MenuContext::actionNewAdventureGame(MenuElement*, int, int) { return startCampaign(kCampaignAdventure); }
int MenuContext::actionNewWinterGame(MenuElement*, int, int) { return startCampaign(kCampaignWinter); }
// The arenas are consecutive context indices, so the second to fifth actions add 1 to 4 to the
// first one. Arenas inserted or reordered in the index list must keep that run unbroken. These
// handlers leave the player's health alone; actionSurvivalMenu is the one that sets it.
int MenuContext::actionNewSurvivalGame(MenuElement*, int, int) { return leaveFor(kSurvivalArenaFirst); }
int MenuContext::actionNewSurvivalGameTwo(MenuElement*, int, int) { return leaveFor(kSurvivalArenaFirst + 1); }
int MenuContext::actionNewSurvivalGameThree(MenuElement*, int, int) { return leaveFor(kSurvivalArenaFirst + 2); }
int MenuContext::actionNewSurvivalGameFour(MenuElement*, int, int) { return leaveFor(kSurvivalArenaFirst + 3); }
int MenuContext::actionNewSurvivalGameFive(MenuElement*, int, int) { return leaveFor(kSurvivalArenaFirst + 4); }

int MenuContext::actionSurvivalMenu(MenuElement*, int, int) {
    requestMenu("survival_menu");
    // The next game context then builds a new player instead of carrying this one over.
    if (thePlayer) thePlayer->health = -1.0f;
    return 1;
}

int MenuContext::actionChangeProfile(MenuElement*, int, int) { return goTo("profile_menu"); }
// Does nothing, yet returns 1 so that conditional actions placed after it in a list are not
// skipped.
int MenuContext::actionMoreQuarnGames(MenuElement*, int, int) { return 1; }
int MenuContext::actionOptionsMenu(MenuElement*, int, int) { return goTo("options_menu"); }
int MenuContext::actionHighscoreMenu(MenuElement*, int, int) { return goTo("highscores"); }
int MenuContext::actionInGameOptionsMenu(MenuElement*, int, int) { return goTo("ingame_options_menu"); }
int MenuContext::actionHelpMenu(MenuElement*, int, int) { return goTo("help_screen_1"); }
int MenuContext::actionIngameHelpMenu(MenuElement*, int, int) { return goTo("ingame_help_screen_1"); }
int MenuContext::actionUpgradeMenu(MenuElement*, int, int) { return goTo("upgrade_menu_1"); }
int MenuContext::actionUpgradesTwo(MenuElement*, int, int) { return goTo("upgrade_menu_2"); }
int MenuContext::actionUpgradesThree(MenuElement*, int, int) { return goTo("upgrade_menu_3"); }
int MenuContext::actionAchievementMenu(MenuElement*, int, int) {
    // The reload picks up the slot that actionUseProfile set, so the screen shows the current
    // profile's achievements. It has to happen before the menu is requested. The in-game variants
    // below switch screens without reloading.
    if (thePlayer) thePlayer->loadAchievements();
    return goTo("achievement_menu");
}
int MenuContext::actionAchievementMenuTwo(MenuElement*, int, int) { return goTo("achievement_menu2"); }
int MenuContext::actionAchievementMenuThree(MenuElement*, int, int) { return goTo("achievement_menu3"); }
int MenuContext::actionAchievementMenuFour(MenuElement*, int, int) { return goTo("achievement_menu4"); }
int MenuContext::actionAchievementMenuFive(MenuElement*, int, int) { return goTo("achievement_menu5"); }
int MenuContext::actionInGameAchievementMenu(MenuElement*, int, int) { return goTo("ingame_achievement_menu"); }
int MenuContext::actionInGameAchievementMenuTwo(MenuElement*, int, int) { return goTo("ingame_achievement_menu2"); }
int MenuContext::actionInGameAchievementMenuThree(MenuElement*, int, int) { return goTo("ingame_achievement_menu3"); }
int MenuContext::actionInGameAchievementMenuFour(MenuElement*, int, int) { return goTo("ingame_achievement_menu4"); }
int MenuContext::actionInGameAchievementMenuFive(MenuElement*, int, int) { return goTo("ingame_achievement_menu5"); }
int MenuContext::actionInGameMenu(MenuElement*, int, int) { return goTo("in_game_menu"); }
int MenuContext::actionHelpMenu2(MenuElement*, int, int) { return goTo("help_screen_2"); }
int MenuContext::actionHelpMenu3(MenuElement*, int, int) { return goTo("help_screen_3"); }
int MenuContext::actionHelpMenu4(MenuElement*, int, int) { return goTo("help_screen_4"); }
int MenuContext::actionCredits(MenuElement*, int, int) { return goTo("credits_menu"); }

// Controls, music sources and the other platforms' extras have no meaning here.
int MenuContext::actionControllerMovement(MenuElement*, int, int) { return 1; }
// Like its neighbours, this stays registered so that menu files naming it find a handler, and it
// reports 1 so the rest of the list carries on.
int MenuContext::actionTouchMovement(MenuElement*, int, int) { return 1; }
int MenuContext::actionTiltMovement(MenuElement*, int, int) { return 1; }
int MenuContext::actionControllerFiring(MenuElement*, int, int) { return 1; }
int MenuContext::actionTouchFiring(MenuElement*, int, int) { return 1; }
int MenuContext::actionTiltFiring(MenuElement*, int, int) { return 1; }
int MenuContext::actionIPodLibrary(MenuElement*, int, int) { return 1; }
int MenuContext::actionGameMusic(MenuElement*, int, int) { return 1; }
int MenuContext::actionIPodMusic(MenuElement*, int, int) { return 1; }
int MenuContext::actionNoMusic(MenuElement*, int, int) { return 1; }

// The global is set first because actionUseProfile takes the slot from profileId and not from an
// argument. The setting records the choice as well. The null sender is fine here, since that
// handler ignores its parameters.
int MenuContext::selectProfile(int slot) {
    profileId = slot;
    settingValue(kSettingProfile) = profileId;
    return actionUseProfile(nullptr, 0, 0);
}

int MenuContext::actionProfileOne(MenuElement*, int, int) { return selectProfile(1); }
int MenuContext::actionProfileTwo(MenuElement*, int, int) { return selectProfile(2); }
int MenuContext::actionProfileThree(MenuElement*, int, int) { return selectProfile(3); }

// Makes profileId the slot in use for both kinds of save data, then hands the loaded progress to a
// player already in play. Without a player only the save objects change.
int MenuContext::actionUseProfile(MenuElement*, int, int) {
    AdventureSaveDataC* adventure = AdventureSaveDataC::getInstance();
    // The slot is set before the load so that the chosen profile is the one read.
    adventure->slot_ = profileId;
    adventure->load();
    // The achievement file is read when the player reloads its achievements.
    AchievementSaveDataC::getInstance()->slot_ = profileId;
    if (thePlayer) {
        // The player in play takes the profile's progress, and the next level places it at
        // the profile's saved entry point.
        thePlayer->loadState(*adventure);
        thePlayer->entryFromSave = true;
    }
    return 1;
}

// Erases the profile currently in profileId; the action takes no slot of its own, so a profile has
// to be selected beforehand. Going through actionUseProfile afterwards reloads the slot, so the
// save object and the player do not simply keep what they held before the deletion.
int MenuContext::actionEraseProfile(MenuElement*, int, int) {
    deleteSaveGame(profileId);
    deleteAchievements(profileId);
    return actionUseProfile(nullptr, 0, 0);
}

// Passes the integer stored with this action to the game as the selected upgrade. The result is 0
// without a sending button or a game in play, which makes the conditional actions that follow be
// skipped.
int MenuContext::actionSetUpgrade(MenuElement* sender, int arg, int) {
    MenuButtonElement* button = buttonOf(sender);
    IGameContext* game = currentGameContext();
    if (!button || !game) return 0;
    game->selectUpgrade(button->actionIntArg(arg));
    return 1;
}

// A test meant for use ahead of conditional actions: 1 lets them run, 0 skips them. It changes
// nothing itself and depends on an upgrade having been selected.
int MenuContext::actionCheckMoneyForUpgrade(MenuElement*, int, int) {
    IGameContext* game = currentGameContext();
    if (!game || !thePlayer) return 0;
    const int cost = game->selectedUpgradeCost();
    // A negative cost counts as not affordable, and having exactly the price is enough: with 500
    // money a cost of 500 gives 1 and a cost of 501 gives 0.
    return cost >= 0 && cost <= thePlayer->money ? 1 : 0;
}

int MenuContext::actionEnableElementOnProfileId(MenuElement*, int, int) {
    // The profile number doubles as the element id, held to at least 1, so a profileId of 0 shows
    // element 1 and a profileId of 3 shows element 3. No button argument is read, so this one also
    // works from a show list.
    if (xmlMenu_) show(xmlMenu_->getElementById(std::max(profileId, 1)), true);
    // In an element's action list this 0 holds back the conditional actions that follow; show and
    // hide lists ignore results.
    return 0;
}

// The target id comes from the sending button's own record. If there is no such button or element,
// nothing changes and the result is still 1.
int MenuContext::actionEnableElement(MenuElement* sender, int arg, int) {
    show(elementNamedBy(xmlMenu_, sender, arg), true);
    return 1;
}

// The counterpart of actionEnableElement: the target is both hidden and disabled, and a button
// hidden this way also stops taking touches.
int MenuContext::actionDisableElement(MenuElement* sender, int arg, int) {
    show(elementNamedBy(xmlMenu_, sender, arg), false);
    return 1;
}

int MenuContext::actionBuyUpgrade(MenuElement*, int, int) {
    IGameContext* game = currentGameContext();
    if (!game) return 1;
    const bool bought = game->buyUpgrade(1.0f);
    // The player is saved only once the purchase has gone through, so a refused one leaves the
    // stored state untouched. A refusal also returns 0, which skips conditional actions further
    // down the list.
    if (bought && thePlayer) thePlayer->saveState();
    return bought ? 1 : 0;
}

int MenuContext::actionLoadMenu(MenuElement* sender, int arg, int) {
    if (MenuButtonElement* button = buttonOf(sender)) requestMenu(button->actionStringArg(arg));
    return 1;
}

// Resumes the game and swaps the current screen for the empty one. The menu request is made even
// when there is no context manager. actionAdvanceElement calls this directly with a null sender,
// so it must not start to depend on one.
int MenuContext::actionUnpause(MenuElement*, int, int) {
    if (IContextManager* manager = contextManagerLink()) manager->unpause();
    requestMenu("empty_menu");
    return 1;
}

// Turns the page of the dialog whose id the button carries. A result below 1 from nextPage closes
// the dialog through actionUnpause; for example 0 resumes the game, while 1 leaves the dialog up.
// An id that belongs to another kind of element fails the cast and nothing happens.
int MenuContext::actionAdvanceElement(MenuElement* sender, int arg, int) {
    auto* dialog = dynamic_cast<MenuDialogElement*>(elementNamedBy(xmlMenu_, sender, arg));
    if (dialog && dialog->nextPage() < 1) actionUnpause(nullptr, 0, 0);
    return 1;
}

int MenuContext::actionLaunchBrowser(MenuElement*, int, int) { return 1; }
int MenuContext::actionShowFaceBookButton(MenuElement*, int, int) { return 1; }
int MenuContext::actionHideFaceBookButton(MenuElement*, int, int) { return 1; }

// The sign of arg selects the mode. Zero or more sets the volume, so 70 stores 70, plays effects
// at 0.7 and returns 0. A negative arg is a query: it applies the stored setting again and returns
// it, which lets a caller fetch the starting value.
int MenuContext::actionSoundVolume(MenuElement*, int arg, int) {
    if (arg >= 0) {
        const int v = heldVolume(arg);
        settingValue(kSettingSound) = storedSettingByte(v);
        applySoundVolume(v);
        return 0;
    }
    // The setting may hold any integer, so it is narrowed and then clamped before use: 200 reads
    // as -56 and becomes 0.
    const int stored = heldVolume(storedSettingByte(settingValue(kSettingSound)));
    applySoundVolume(stored);
    return stored;
}

// Follows the same two modes as actionSoundVolume, but the value goes to both the sound manager
// and the context manager through applyMusicVolume.
int MenuContext::actionMusicVolume(MenuElement*, int arg, int) {
    if (arg >= 0) {
        const int v = heldVolume(arg);
        applyMusicVolume(v);
        settingValue(kSettingMusic) = storedSettingByte(v);
        return 0;
    }
    // The query path also applies what it reads, so the audible volume and the returned number
    // agree.
    const int stored = heldVolume(storedSettingByte(settingValue(kSettingMusic)));
    applyMusicVolume(stored);
    return stored;
}

int MenuContext::actionSetNextContextMode(MenuElement* sender, int arg, int) {
    MenuButtonElement* button = buttonOf(sender);
    IContextManager* manager = contextManagerLink();
    // The mode is handed over only when both a sending button and a context manager exist; the
    // action itself does not make the menu exit.
    if (button && manager) manager->setNextContextMode(button->actionIntArg(arg));
    return 1;
}

int MenuContext::actionLoadLast(MenuElement*, int, int) {
    // Only one name is kept, not a history, so this returns to a single remembered screen.
    requestMenu(lastMenuName);
    return 1;
}

// Sets the difficulty in two places: the current campaign's entry in the save object and the
// global currentDifficulty. It makes no save call of its own, and it does nothing without a
// player.
int MenuContext::actionSetDifficulty(MenuElement* sender, int arg, int) {
    MenuButtonElement* button = buttonOf(sender);
    if (!button || !thePlayer) return 1;
    const int difficulty = button->actionIntArg(arg);
    std::vector<s32>& entries = AdventureSaveDataC::getInstance()->difficulty;
    // currentCampaign may lie outside the list; then only the global value changes. The test for a
    // negative value comes before the cast to an unsigned type.
    if (currentCampaign >= 0 && static_cast<size_t>(currentCampaign) < entries.size())
        entries[static_cast<size_t>(currentCampaign)] = difficulty;
    currentDifficulty = difficulty;
    return 1;
}

// Another test for conditional actions: 1 only when a player exists and stands at the campaign's
// start, otherwise 0.
int MenuContext::actionCheckNewPlayer(MenuElement*, int, int) {
    return thePlayer && thePlayer->isAtCampaignStart() ? 1 : 0;
}
int MenuContext::actionPlayStartMovie(MenuElement*, int, int) { return 1; }

int MenuContext::actionSetLanguage(MenuElement* sender, int arg, int) {
    MenuButtonElement* button = buttonOf(sender);
    if (!button) return 1;
    settingValue(kSettingLanguage) = button->actionIntArg(arg);
    const int language = settingValue(kSettingLanguage);
    // -1 is kept in the settings but loads no language, so the texts in use stay as they are. Any
    // other number, including 0, is passed to the loader.
    if (language != -1) LocalizationManager::getInstance()->loadLanguage(language);
    return 1;
}

int MenuContext::actionWindowedModeToggle(MenuElement*, int, int) {
    // Returns 1 only if the toggle reports success; without window services it is 0, and
    // conditional actions after it are skipped.
    return windowServices && windowServices->toggleFullscreen() ? 1 : 0;
}

int MenuContext::actionQuitGame(MenuElement*, int, int) {
    // Only raises a flag, so the current action list and frame finish normally before the program
    // can act on it.
    quitRequested = 1;
    return 1;
}

int MenuContext::actionShellExec(MenuElement* sender, int arg, int) {
    // The outcome is not reported: the menu goes on either way.
    if (MenuButtonElement* button = buttonOf(sender)) platform::shellOpen(button->actionStringArg(arg));
    return 1;
}

} // namespace qor
