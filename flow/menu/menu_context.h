// The context that shows menus: the splash and title screens that the context manager runs
// first, and the in-game menu that every game context keeps for pauses, shops, dialogs and
// the lose screen. It shows one EntityMenu at a time, built from the compiled menu file of
// a menu name, binds the 73 menu action names to its own handlers, switches menus when an
// action asks for one (at its next running update) and finishes, handing a context index to
// the manager, when an action makes the menu exit. With an empty menu name it shows the
// tap-to-start layer instead. It loads in two steps (build, then Paused) and leaves in two
// (delete, then Left).
#pragma once

#include <span>
#include <string>

#include "engine/core/types.h"
#include "flow/context/context.h"

class AdventureSaveDataC;

namespace qor {

class EntityMenu;
class MenuElement;
class Menu_Temp;

/// The top of the volume settings ("sound", "music"): 0 to 100.
inline constexpr int kVolumeMax = 100;

/// A value as the volume settings keep it: its low byte as a signed number.
s32 storedSettingByte(s32 value);
/// A volume held to 0..kVolumeMax.
int heldVolume(int value);

/// The context index of the first survival arena; the five arenas follow it (2 to 6).
inline constexpr int kSurvivalArenaFirst = 2;

/// The level a campaign starts or continues at: its first level (10, or 100 x campaign + 1)
/// for a save that was never loaded or has no entry for it, else the saved level, which for
/// the winter campaign is never below its first level.
int campaignStartIndex(const AdventureSaveDataC& save, int campaign);

/// The path of a menu's compiled file, "game/data/compress/xml_bin/<name>.bin"; empty for
/// an empty name.
std::string menuFilePath(const std::string& name);

class MenuContext : public Context {
public:
    using MenuActionHandler = int (MenuContext::*)(MenuElement* sender, int arg, int reserved);

    /// One action name and the handler it is bound to.
    struct ActionBinding {
        const char* name;
        MenuActionHandler handler;
    };

    /// The 73 bindings in registration order.
    static std::span<const ActionBinding> actionBindings();

    /// Index 0; records `menuName` and its path (the menu itself is built by the first
    /// loading step). The creator sets loadStep and state Loading.
    explicit MenuContext(const std::string& menuName);
    /// Deletes the menu (its hide actions run) and the start screen.
    ~MenuContext() override;

    /// 2.
    int getContextType() override;
    /// In states Finished and Running: the menu, or the start screen when there is no menu.
    void drawInterface() override;
    /// One step of the state: load, leave, or run (exit, pending menu change, start screen
    /// tap); then the menu's own update in every state.
    void update() override;
    /// Nothing: a menu context is drawn through drawInterface.
    void draw() override;

    /// Makes `name` the current menu. Only when a menu or the start screen was on show is
    /// the new menu built (its handlers registered and its show actions run).
    void loadMenu(const std::string& name, bool ignoreFirstRelease);
    /// Binds every action name of actionBindings to this object in the current menu.
    void registerActions();
    /// Asks for a switch to `name` at the next running update.
    void requestMenu(const std::string& name);

    /// The first loading step builds the menu (or the start screen) and says false; the
    /// second says true.
    bool openMenuOrStartScreen();
    /// The first leaving step deletes the menu and the start screen and says false; the
    /// second says true.
    bool closeMenu();

    std::string menuPath;
    EntityMenu* xmlMenu_ = nullptr;
    u8 menuChangePending = 0;
    /// Handed to the next menu built by a menu change.
    u8 ignoreFirstRelease = 0;
    std::string nextMenuName;
    std::string lastMenuName;
    std::string currentMenuName;
    Menu_Temp* startScreen = nullptr;
    /// The profile slot chosen in the profile menu (1 to 3).
    int profileId = 1;

    // The menu actions, by name (NewSurvivalGame and NewSurvivalGameOne share one).
    int actionMainMenu(MenuElement* sender, int arg, int reserved);
    int actionNewAdventureGame(MenuElement* sender, int arg, int reserved);
    int actionNewWinterGame(MenuElement* sender, int arg, int reserved);
    int actionNewSurvivalGame(MenuElement* sender, int arg, int reserved);
    int actionNewSurvivalGameTwo(MenuElement* sender, int arg, int reserved);
    int actionNewSurvivalGameThree(MenuElement* sender, int arg, int reserved);
    int actionNewSurvivalGameFour(MenuElement* sender, int arg, int reserved);
    int actionNewSurvivalGameFive(MenuElement* sender, int arg, int reserved);
    int actionSurvivalMenu(MenuElement* sender, int arg, int reserved);
    int actionChangeProfile(MenuElement* sender, int arg, int reserved);
    int actionMoreQuarnGames(MenuElement* sender, int arg, int reserved);
    int actionOptionsMenu(MenuElement* sender, int arg, int reserved);
    int actionHighscoreMenu(MenuElement* sender, int arg, int reserved);
    int actionInGameOptionsMenu(MenuElement* sender, int arg, int reserved);
    int actionHelpMenu(MenuElement* sender, int arg, int reserved);
    int actionIngameHelpMenu(MenuElement* sender, int arg, int reserved);
    int actionUpgradeMenu(MenuElement* sender, int arg, int reserved);
    int actionUpgradesTwo(MenuElement* sender, int arg, int reserved);
    int actionUpgradesThree(MenuElement* sender, int arg, int reserved);
    int actionAchievementMenu(MenuElement* sender, int arg, int reserved);
    int actionAchievementMenuTwo(MenuElement* sender, int arg, int reserved);
    int actionAchievementMenuThree(MenuElement* sender, int arg, int reserved);
    int actionAchievementMenuFour(MenuElement* sender, int arg, int reserved);
    int actionAchievementMenuFive(MenuElement* sender, int arg, int reserved);
    int actionInGameAchievementMenu(MenuElement* sender, int arg, int reserved);
    int actionInGameAchievementMenuTwo(MenuElement* sender, int arg, int reserved);
    int actionInGameAchievementMenuThree(MenuElement* sender, int arg, int reserved);
    int actionInGameAchievementMenuFour(MenuElement* sender, int arg, int reserved);
    int actionInGameAchievementMenuFive(MenuElement* sender, int arg, int reserved);
    int actionInGameMenu(MenuElement* sender, int arg, int reserved);
    int actionHelpMenu2(MenuElement* sender, int arg, int reserved);
    int actionHelpMenu3(MenuElement* sender, int arg, int reserved);
    int actionHelpMenu4(MenuElement* sender, int arg, int reserved);
    int actionCredits(MenuElement* sender, int arg, int reserved);
    int actionControllerMovement(MenuElement* sender, int arg, int reserved);
    int actionTouchMovement(MenuElement* sender, int arg, int reserved);
    int actionTiltMovement(MenuElement* sender, int arg, int reserved);
    int actionControllerFiring(MenuElement* sender, int arg, int reserved);
    int actionTouchFiring(MenuElement* sender, int arg, int reserved);
    int actionTiltFiring(MenuElement* sender, int arg, int reserved);
    int actionIPodLibrary(MenuElement* sender, int arg, int reserved);
    int actionGameMusic(MenuElement* sender, int arg, int reserved);
    int actionIPodMusic(MenuElement* sender, int arg, int reserved);
    int actionNoMusic(MenuElement* sender, int arg, int reserved);
    int actionProfileOne(MenuElement* sender, int arg, int reserved);
    int actionProfileTwo(MenuElement* sender, int arg, int reserved);
    int actionProfileThree(MenuElement* sender, int arg, int reserved);
    int actionUseProfile(MenuElement* sender, int arg, int reserved);
    int actionEraseProfile(MenuElement* sender, int arg, int reserved);
    int actionSetUpgrade(MenuElement* sender, int arg, int reserved);
    int actionCheckMoneyForUpgrade(MenuElement* sender, int arg, int reserved);
    int actionEnableElementOnProfileId(MenuElement* sender, int arg, int reserved);
    int actionEnableElement(MenuElement* sender, int arg, int reserved);
    int actionDisableElement(MenuElement* sender, int arg, int reserved);
    int actionBuyUpgrade(MenuElement* sender, int arg, int reserved);
    int actionLoadMenu(MenuElement* sender, int arg, int reserved);
    int actionUnpause(MenuElement* sender, int arg, int reserved);
    int actionAdvanceElement(MenuElement* sender, int arg, int reserved);
    int actionLaunchBrowser(MenuElement* sender, int arg, int reserved);
    int actionShowFaceBookButton(MenuElement* sender, int arg, int reserved);
    int actionHideFaceBookButton(MenuElement* sender, int arg, int reserved);
    int actionSoundVolume(MenuElement* sender, int arg, int reserved);
    int actionMusicVolume(MenuElement* sender, int arg, int reserved);
    int actionSetNextContextMode(MenuElement* sender, int arg, int reserved);
    int actionLoadLast(MenuElement* sender, int arg, int reserved);
    int actionSetDifficulty(MenuElement* sender, int arg, int reserved);
    int actionCheckNewPlayer(MenuElement* sender, int arg, int reserved);
    int actionPlayStartMovie(MenuElement* sender, int arg, int reserved);
    int actionSetLanguage(MenuElement* sender, int arg, int reserved);
    int actionWindowedModeToggle(MenuElement* sender, int arg, int reserved);
    int actionQuitGame(MenuElement* sender, int arg, int reserved);
    int actionShellExec(MenuElement* sender, int arg, int reserved);

private:
    void loadingStep();
    void leavingStep();
    /// Step 0 runs `work` once a frame until it says true; steps 1 to 3 have no work. Either
    /// way the context then goes to `endState` and its steps are over (step 4).
    void runStep(bool (MenuContext::*work)(), int endState);
    void deleteMenuAndStartScreen();
    /// The menu exits, asking for context `index`; 1.
    int leaveFor(int index);
    /// Makes `campaign` the one in play, reloads the profile's save and leaves for the level
    /// the campaign starts or continues at; the player is marked for rebuilding.
    int startCampaign(int campaign);
    /// Asks for the menu `name`; 1.
    int goTo(const char* name);
    /// The profile slot becomes `slot` and the "profile" setting; then UseProfile.
    int selectProfile(int slot);
};

} // namespace qor
