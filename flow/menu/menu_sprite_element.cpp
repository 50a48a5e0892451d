/*
 * The record decides in the constructor between an animation and a still texture, and both are
 * then handled through the one `picture` pointer. Later calls need not know which it is, but must
 * allow for null, since a record without an image makes none. Subclasses such as MenuMapElement
 * reuse the picture and replace only the drawing.
 */
#include "flow/menu/menu_sprite_element.h"

#include "engine/assets/localization_manager.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "flow/menu/menu_description.h"
#include "save/setting_names.h"
#include "save/settings.h"

namespace qor {

// Two characters replace two, so the length stays the same: "title_%l.png" with "de" becomes
// "title_de.png". A null code or one shorter than two letters leaves the name as it was; the tests
// run in order, so nothing past the terminator is read.
std::string localizedImageName(const std::string& image, const char* languageCode) {
    std::string name = image;
    const size_t at = name.find("%l");
    if (at != std::string::npos && languageCode && languageCode[0] && languageCode[1]) {
        name[at] = languageCode[0];
        name[at + 1] = languageCode[1];
    }
    return name;
}

std::string MenuSpriteElement::stillPictureName(const MenuSpriteRecord& record) {
    if (record.image.empty() || record.layout.words[kLayoutSpriteAnimated] == 1) return {};
    return localizedImageName(record.image, languageCode(settingValue(kSettingLanguage)));
}

MenuSpriteElement::MenuSpriteElement(EntityMenu* menu, const MenuSpriteRecord& record) : MenuElement(menu) {
    const s32* w = record.layout.words;
    // Set before the early return, so an element without an image still has its depth; its `id` is
    // not taken from the record.
    z = w[kLayoutZ];
    if (record.image.empty()) return;
    const float x = static_cast<float>(anchoredX(w[kLayoutSpriteX], w[kLayoutHorizontalAnchor]));
    const float y = static_cast<float>(anchoredY(w[kLayoutSpriteY], w[kLayoutVerticalAnchor]));
    const float depth = static_cast<float>(z);
    if (w[kLayoutSpriteAnimated] == 1) {
        auto* animation = new AESprite(record.image.c_str(), false, false);
        // The half width is an integer division: x 200 and width 75 give 200 - 37 = 163.
        animation->setDrawOffset(vec3{x - static_cast<float>(w[kLayoutSpriteWidth] / 2), y, depth});
        animation->setBatchState(7);
        picture = animation;
    } else {
        const std::string name = stillPictureName(record);
        float identity[16];
        mat4Identity(identity);
        auto* sprite = new Sprite(getTexture(name), false, identity);
        sprite->batched_ = 1;
        sprite->setPosition(vec3{x, y, depth});
        // Identity modelview, no depth test, no alpha test.
        sprite->batchState_ |= 1 | 2 | 4;
        picture = sprite;
    }
    // The layout's visible word goes to the picture's flag, not to the element's own.
    picture->visible_ = w[kLayoutVisible] != 0 ? 1 : 0;
    id = static_cast<int>(record.id);
}

// The element owns the picture, so subclasses must not delete it.
MenuSpriteElement::~MenuSpriteElement() { delete picture; }

// draw() checks neither `enabled` nor `visible`, so hiding rests on the picture's flag and it has
// to follow here.
void MenuSpriteElement::setEnabled(bool e) {
    MenuElement::setEnabled(e);
    if (picture) picture->visible_ = e ? 1 : 0;
}

// The update runs for a hidden picture too.
void MenuSpriteElement::draw() {
    if (!picture) return;
    picture->update();
    picture->draw();
}

} // namespace qor
