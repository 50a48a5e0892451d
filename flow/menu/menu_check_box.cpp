/*
 * Holds the ticked state in memory while the menu is up: the constructor reads it from the
 * settings, clicks flip it, and only the destructor can write it back.
 */
#include "flow/menu/menu_check_box.h"

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "save/settings.h"

namespace qor {

MenuCheckBox::MenuCheckBox(EntityMenu* menu, const MenuCheckBoxRecord& record)
    : MenuButtonElement(menu, record.button, false), settingKey(record.settingKey) {
    float identity[16];
    mat4Identity(identity);
    for (int i = 0; i < 2; ++i) {
        pictures[i] = new Sprite(getTexture(kCheckBoxPictures[i]), false, identity);
        pictures[i]->batched_ = 1;
        pictures[i]->batchState_ |= 1 | 2 | 4;
    }
    // A setting of 5 reads as 1 and stays 5 unless the box ends up unticked.
    value = shownValue = settingValue(settingKey) != 0 ? 1 : 0;
}

MenuCheckBox::~MenuCheckBox() {
    delete pictures[0];
    delete pictures[1];
    if (value != shownValue) settingValue(settingKey) = value;
}

void MenuCheckBox::draw() {
    MenuButtonElement::draw();
    const int shown = value != 0 ? 1 : 0;
    Sprite* on = pictures[shown];
    const float right = on->sourceRect_[2];
    // With centre 100, width 40 and a picture 30 wide, x is 100 + 20 - 15 = 105, half a picture
    // left of the edge at 120.
    on->setPosition(
        vec3{static_cast<float>(s64{centreX} + width / 2) - right / 2.0f, static_cast<float>(centreY), 0.0f});
    pictures[1 - shown]->setPosition(vec3{static_cast<float>(-centreX), static_cast<float>(-centreY), 0.0f});
    pictures[0]->draw();
    pictures[1]->draw();
}

void MenuCheckBox::runActions() {
    // Flipped first, so the actions run against the new value.
    value = 1 - value;
    MenuButtonElement::runActions();
    if (lastResult == 0) value = 1 - value;
}

} // namespace qor
