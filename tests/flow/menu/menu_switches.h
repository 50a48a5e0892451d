// The menus the game's plain switch actions go to, by action name: the unit test of the
// actions checks each switch against it, and the test of the packed menus follows it to the
// menus a button leads to.
#pragma once

#include <string>
#include <utility>

inline constexpr std::pair<const char*, const char*> kMenuSwitches[] = {
    {"MainMenu", "main_menu"},
    {"SurvivalMenu", "survival_menu"},
    {"ChangeProfile", "profile_menu"},
    {"OptionsMenu", "options_menu"},
    {"HighscoreMenu", "highscores"},
    {"InGameOptionsMenu", "ingame_options_menu"},
    {"HelpMenu", "help_screen_1"},
    {"HelpMenu2", "help_screen_2"},
    {"HelpMenu3", "help_screen_3"},
    {"HelpMenu4", "help_screen_4"},
    {"IngameHelpMenu", "ingame_help_screen_1"},
    {"UpgradeMenu", "upgrade_menu_1"},
    {"UpgradesTwo", "upgrade_menu_2"},
    {"UpgradesThree", "upgrade_menu_3"},
    {"AchievementMenu", "achievement_menu"},
    {"AchievementMenuTwo", "achievement_menu2"},
    {"AchievementMenuThree", "achievement_menu3"},
    {"AchievementMenuFour", "achievement_menu4"},
    {"AchievementMenuFive", "achievement_menu5"},
    {"InGameAchievementMenu", "ingame_achievement_menu"},
    {"InGameAchievementMenuTwo", "ingame_achievement_menu2"},
    {"InGameAchievementMenuThree", "ingame_achievement_menu3"},
    {"InGameAchievementMenuFour", "ingame_achievement_menu4"},
    {"InGameAchievementMenuFive", "ingame_achievement_menu5"},
    {"InGameMenu", "in_game_menu"},
    {"Credits", "credits_menu"},
    {"Unpause", "empty_menu"},
};

/// The menu the switch action `action` goes to, or null when it is no plain switch.
inline const char* menuOfSwitch(const std::string& action) {
    for (const auto& [name, menu] : kMenuSwitches)
        if (action == name) return menu;
    return nullptr;
}
