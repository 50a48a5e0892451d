#include "flow/menu/menu_profile.h"

#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"
#include "save/save_data.h"

namespace qor {

MenuProfile::MenuProfile(EntityMenu* menu, const MenuProfileRecord& record)
    : MenuButtonElement(menu, record.button, true), profileSlot(static_cast<int>(record.profileSlot)) {
    textX = static_cast<float>(s64{centreX} + width);
    textY = static_cast<float>(s64{centreY} + height);
    font = new RasterFont("font_main_white");
    font->setAlign(kAlignRight);
    // The slot's save is read into an object of its own: the profile in use keeps what it
    // holds in memory.
    AdventureSaveDataC slot;
    slot.slot_ = profileSlot;
    slot.load();
    if (const char* text = LocalizationManager::getInstance()->getText(slot.textTransID)) levelText = utf8ToWide(text);
}

MenuProfile::~MenuProfile() { delete font; }

void MenuProfile::draw() {
    MenuButtonElement::draw();
    if (font && !levelText.empty())
        font->drawText(static_cast<int>(textX), static_cast<int>(textY), 300, levelText, 0, nullptr, 0, 7, 0.75f);
}

} // namespace qor
