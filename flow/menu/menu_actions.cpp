// The menu action names in registration order and their handlers. A handler whose action
// is not in the game yet says so on the console and answers 1, so conditional actions
// after it still run.
#include <cstdio>

#include "flow/menu/menu_context.h"

namespace qor {

namespace {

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

std::span<const MenuContext::ActionBinding> MenuContext::actionBindings() { return kBindings; }

int MenuContext::unbuiltAction(const char* name) {
    std::printf("menu action \"%s\" is not in the game yet\n", name);
    return 1;
}

int MenuContext::actionMainMenu(MenuElement*, int, int) { return unbuiltAction("MainMenu"); }
int MenuContext::actionNewAdventureGame(MenuElement*, int, int) { return unbuiltAction("NewAdventureGame"); }
int MenuContext::actionNewWinterGame(MenuElement*, int, int) { return unbuiltAction("NewWinterGame"); }
int MenuContext::actionNewSurvivalGame(MenuElement*, int, int) { return unbuiltAction("NewSurvivalGame"); }
int MenuContext::actionNewSurvivalGameTwo(MenuElement*, int, int) { return unbuiltAction("NewSurvivalGameTwo"); }
int MenuContext::actionNewSurvivalGameThree(MenuElement*, int, int) { return unbuiltAction("NewSurvivalGameThree"); }
int MenuContext::actionNewSurvivalGameFour(MenuElement*, int, int) { return unbuiltAction("NewSurvivalGameFour"); }
int MenuContext::actionNewSurvivalGameFive(MenuElement*, int, int) { return unbuiltAction("NewSurvivalGameFive"); }
int MenuContext::actionSurvivalMenu(MenuElement*, int, int) { return unbuiltAction("SurvivalMenu"); }
int MenuContext::actionChangeProfile(MenuElement*, int, int) { return unbuiltAction("ChangeProfile"); }
int MenuContext::actionMoreQuarnGames(MenuElement*, int, int) { return unbuiltAction("MoreQuarnGames"); }
int MenuContext::actionOptionsMenu(MenuElement*, int, int) { return unbuiltAction("OptionsMenu"); }
int MenuContext::actionHighscoreMenu(MenuElement*, int, int) { return unbuiltAction("HighscoreMenu"); }
int MenuContext::actionInGameOptionsMenu(MenuElement*, int, int) { return unbuiltAction("InGameOptionsMenu"); }
int MenuContext::actionHelpMenu(MenuElement*, int, int) { return unbuiltAction("HelpMenu"); }
int MenuContext::actionIngameHelpMenu(MenuElement*, int, int) { return unbuiltAction("IngameHelpMenu"); }
int MenuContext::actionUpgradeMenu(MenuElement*, int, int) { return unbuiltAction("UpgradeMenu"); }
int MenuContext::actionUpgradesTwo(MenuElement*, int, int) { return unbuiltAction("UpgradesTwo"); }
int MenuContext::actionUpgradesThree(MenuElement*, int, int) { return unbuiltAction("UpgradesThree"); }
int MenuContext::actionAchievementMenu(MenuElement*, int, int) { return unbuiltAction("AchievementMenu"); }
int MenuContext::actionAchievementMenuTwo(MenuElement*, int, int) { return unbuiltAction("AchievementMenuTwo"); }
int MenuContext::actionAchievementMenuThree(MenuElement*, int, int) { return unbuiltAction("AchievementMenuThree"); }
int MenuContext::actionAchievementMenuFour(MenuElement*, int, int) { return unbuiltAction("AchievementMenuFour"); }
int MenuContext::actionAchievementMenuFive(MenuElement*, int, int) { return unbuiltAction("AchievementMenuFive"); }
int MenuContext::actionInGameAchievementMenu(MenuElement*, int, int) { return unbuiltAction("InGameAchievementMenu"); }
int MenuContext::actionInGameAchievementMenuTwo(MenuElement*, int, int) { return unbuiltAction("InGameAchievementMenuTwo"); }
int MenuContext::actionInGameAchievementMenuThree(MenuElement*, int, int) { return unbuiltAction("InGameAchievementMenuThree"); }
int MenuContext::actionInGameAchievementMenuFour(MenuElement*, int, int) { return unbuiltAction("InGameAchievementMenuFour"); }
int MenuContext::actionInGameAchievementMenuFive(MenuElement*, int, int) { return unbuiltAction("InGameAchievementMenuFive"); }
int MenuContext::actionInGameMenu(MenuElement*, int, int) { return unbuiltAction("InGameMenu"); }
int MenuContext::actionHelpMenu2(MenuElement*, int, int) { return unbuiltAction("HelpMenu2"); }
int MenuContext::actionHelpMenu3(MenuElement*, int, int) { return unbuiltAction("HelpMenu3"); }
int MenuContext::actionHelpMenu4(MenuElement*, int, int) { return unbuiltAction("HelpMenu4"); }
int MenuContext::actionCredits(MenuElement*, int, int) { return unbuiltAction("Credits"); }
int MenuContext::actionControllerMovement(MenuElement*, int, int) { return unbuiltAction("ControllerMovement"); }
int MenuContext::actionTouchMovement(MenuElement*, int, int) { return unbuiltAction("TouchMovement"); }
int MenuContext::actionTiltMovement(MenuElement*, int, int) { return unbuiltAction("TiltMovement"); }
int MenuContext::actionControllerFiring(MenuElement*, int, int) { return unbuiltAction("ControllerFiring"); }
int MenuContext::actionTouchFiring(MenuElement*, int, int) { return unbuiltAction("TouchFiring"); }
int MenuContext::actionTiltFiring(MenuElement*, int, int) { return unbuiltAction("TiltFiring"); }
int MenuContext::actionIPodLibrary(MenuElement*, int, int) { return unbuiltAction("iPodLibrary"); }
int MenuContext::actionGameMusic(MenuElement*, int, int) { return unbuiltAction("GameMusic"); }
int MenuContext::actionIPodMusic(MenuElement*, int, int) { return unbuiltAction("iPodMusic"); }
int MenuContext::actionNoMusic(MenuElement*, int, int) { return unbuiltAction("NoMusic"); }
int MenuContext::actionProfileOne(MenuElement*, int, int) { return unbuiltAction("ProfileOne"); }
int MenuContext::actionProfileTwo(MenuElement*, int, int) { return unbuiltAction("ProfileTwo"); }
int MenuContext::actionProfileThree(MenuElement*, int, int) { return unbuiltAction("ProfileThree"); }
int MenuContext::actionUseProfile(MenuElement*, int, int) { return unbuiltAction("UseProfile"); }
int MenuContext::actionEraseProfile(MenuElement*, int, int) { return unbuiltAction("EraseProfile"); }
int MenuContext::actionSetUpgrade(MenuElement*, int, int) { return unbuiltAction("SetUpgrade"); }
int MenuContext::actionCheckMoneyForUpgrade(MenuElement*, int, int) { return unbuiltAction("CheckMoneyForUpgrade"); }
int MenuContext::actionEnableElementOnProfileId(MenuElement*, int, int) { return unbuiltAction("EnableElementOnProfileId"); }
int MenuContext::actionEnableElement(MenuElement*, int, int) { return unbuiltAction("EnableElement"); }
int MenuContext::actionDisableElement(MenuElement*, int, int) { return unbuiltAction("DisableElement"); }
int MenuContext::actionBuyUpgrade(MenuElement*, int, int) { return unbuiltAction("BuyUpgrade"); }
int MenuContext::actionLoadMenu(MenuElement*, int, int) { return unbuiltAction("LoadMenu"); }
int MenuContext::actionUnpause(MenuElement*, int, int) { return unbuiltAction("Unpause"); }
int MenuContext::actionAdvanceElement(MenuElement*, int, int) { return unbuiltAction("AdvanceElement"); }
int MenuContext::actionLaunchBrowser(MenuElement*, int, int) { return unbuiltAction("LaunchBrowser"); }
int MenuContext::actionShowFaceBookButton(MenuElement*, int, int) { return unbuiltAction("ShowFaceBookButton"); }
int MenuContext::actionHideFaceBookButton(MenuElement*, int, int) { return unbuiltAction("HideFaceBookButton"); }
int MenuContext::actionSoundVolume(MenuElement*, int, int) { return unbuiltAction("SoundVolume"); }
int MenuContext::actionMusicVolume(MenuElement*, int, int) { return unbuiltAction("MusicVolume"); }
int MenuContext::actionSetNextContextMode(MenuElement*, int, int) { return unbuiltAction("SetNextContextMode"); }
int MenuContext::actionLoadLast(MenuElement*, int, int) { return unbuiltAction("LoadLast"); }
int MenuContext::actionSetDifficulty(MenuElement*, int, int) { return unbuiltAction("SetDifficulty"); }
int MenuContext::actionCheckNewPlayer(MenuElement*, int, int) { return unbuiltAction("CheckNewPlayer"); }
int MenuContext::actionPlayStartMovie(MenuElement*, int, int) { return unbuiltAction("PlayStartMovie"); }
int MenuContext::actionSetLanguage(MenuElement*, int, int) { return unbuiltAction("SetLanguage"); }
int MenuContext::actionWindowedModeToggle(MenuElement*, int, int) { return unbuiltAction("WindowedModeToggle"); }
int MenuContext::actionQuitGame(MenuElement*, int, int) { return unbuiltAction("QuitGame"); }
int MenuContext::actionShellExec(MenuElement*, int, int) { return unbuiltAction("ShellExec"); }

} // namespace qor
