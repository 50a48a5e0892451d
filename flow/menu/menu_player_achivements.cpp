/*
 * Makes a picture element depend on the player's achievements, looked up by name.
 */
#include "flow/menu/menu_player_achivements.h"

#include "engine/render/drawable.h"
#include "flow/menu/menu_description.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

namespace qor {

MenuPlayerAchivements::MenuPlayerAchivements(EntityMenu* menu, const MenuAchievementRecord& record)
    : MenuSpriteElement(menu, record.picture), achievementName(record.achievementName) {}

void MenuPlayerAchivements::draw() {
    // Checked at each draw, so an achievement gained while the page is open appears at the next
    // one.
    if (!picture || !thePlayer || !thePlayer->hasAchievement(achievementName.c_str())) return;
    picture->draw();
}

} // namespace qor
