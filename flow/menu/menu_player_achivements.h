// One achievement's picture on an achievement page: drawn only while the player has that
// achievement unlocked, and then as a still picture (an animation is not advanced).
#pragma once

#include <string>

#include "flow/menu/menu_sprite_element.h"

struct MenuAchievementRecord;

namespace qor {

class MenuPlayerAchivements : public MenuSpriteElement {
public:
    /// The picture element of the record's picture part, with its achievement name.
    MenuPlayerAchivements(EntityMenu* menu, const MenuAchievementRecord& record);

    /// The picture, without an update, when there is a player and it has the achievement.
    void draw() override;

    std::string achievementName;
};

} // namespace qor
