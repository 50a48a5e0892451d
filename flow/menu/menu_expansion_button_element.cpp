/*
 * Adds a range-checked campaign choice to the plain button and resets its texture's colour after
 * every button update.
 */
#include "flow/menu/menu_expansion_button_element.h"

#include <cstdio>

#include "engine/render/sprite.h"
#include "flow/menu/menu_sprite_element.h"
#include "save/save_data.h"
#include "world/campaign_state.h"

namespace qor {

MenuExpansionButtonElement::MenuExpansionButtonElement(EntityMenu* menu, const MenuExpansionRecord& record)
    : MenuButtonElement(menu, record.button, true), selectionId(record.selectionId) {
    // Starts the button as already pressed, so it does not depend on a press of its own before the
    // release.
    pressed = 1;
}

void MenuExpansionButtonElement::update() {
    MenuButtonElement::update();
    if (auto* picture = sprite ? dynamic_cast<Sprite*>(sprite->picture) : nullptr) {
        // Done after the base update, so a tint set there is overwritten.
        for (s32& c : picture->colour_) c = 255;
        picture->dirty_ = 1;
    }
}

void MenuExpansionButtonElement::activate() {
    // A refused id keeps the old campaign, yet the button's activation below still runs.
    if (selectionId >= 0 && selectionId < AdventureSaveDataC::kCampaignSlots) currentCampaign = selectionId;
    else std::printf("campaign button: campaign %d does not exist, %d stays\n", selectionId, currentCampaign);
    MenuButtonElement::activate();
}

} // namespace qor
