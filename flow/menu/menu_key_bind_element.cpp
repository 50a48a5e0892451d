/*
 * A button that rebinds one action's key. activate starts waiting, update then looks for a pressed
 * bindable key on each call, and bind stores the key in the element and the settings. draw shows
 * the picture for the current state with the key's label over it.
 */
#include "flow/menu/menu_key_bind_element.h"

#include "engine/core/math.h"
#include "engine/platform/input.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "flow/menu/entity_menu.h"
#include "save/settings.h"

namespace qor {

namespace {

// The label's drawing flags and width.
constexpr u32 kLabelFlags = 391;
constexpr int kLabelWidth = 80;

// The highest code the capture looks at.
constexpr int kLastCapturedCode = 320;

// Code 228 (0xE4) becomes the two bytes C3 A4. The last branch writes three bytes, enough up to
// 0xFFFF, the limit keyLabel keeps.
void appendUtf8(std::string& out, u32 c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

bool isBindableKey(int code) {
    return (code >= 97 && code <= 255) || code == kKeySpace || (code >= 291 && code <= 294);
}

const char* keyName(int code) {
    switch (code) {
    case 277: return "Space";
    case 280: return "Tab";
    case 291: return "Left";
    case 292: return "Right";
    case 293: return "Up";
    case 294: return "Down";
    default: return nullptr;
    }
}

std::string keyLabel(int code) {
    // Names go first because a code such as 291 is also a valid character value and would
    // otherwise be drawn as that letter.
    if (const char* name = keyName(code)) return name;
    std::string label;
    // One UTF-16 unit, as the fonts draw; surrogates and 0 are no character.
    if (code > 0 && code <= 0xFFFF && (code < 0xD800 || code > 0xDFFF)) appendUtf8(label, static_cast<u32>(code));
    return label;
}

// Waiting picks the even indexes, and a named key adds 2: waiting on key 97 gives 0, Space at rest
// gives 3.
int keyBindPictureIndex(bool waiting, bool named) {
    if (waiting) return named ? 2 : 0;
    return named ? 3 : 1;
}

MenuKeyBindElement::MenuKeyBindElement(EntityMenu* menu, const MenuKeyBindRecord& record)
    : MenuButtonElement(menu, record.button, false), actionKey(record.actionKey) {
    key = settingValue(actionKey);
    font = new RasterFont("font_main_white");
    font->setAlign(kAlignCentre);
    float identity[16];
    mat4Identity(identity);
    for (int i = 0; i < 4; ++i) {
        pictures[i] = new Sprite(getTexture(kKeyBindPictures[i]), false, identity);
        pictures[i]->batched_ = 1;
        pictures[i]->batchState_ |= 1 | 2 | 4;
    }
}

MenuKeyBindElement::~MenuKeyBindElement() {
    delete font;
    for (Sprite* p : pictures) delete p;
}

void MenuKeyBindElement::activate() {
    // Cancelling comes before waiting is set, so it cannot end the capture that starts here.
    if (owner) owner->cancelKeyCapture();
    MenuButtonElement::activate();
    waiting = 1;
}

void MenuKeyBindElement::bind(int code) {
    // The owner needs both the new code and the old one, so this runs before key is overwritten.
    if (owner) owner->rebindKey(code, key);
    key = code;
    settingValue(actionKey) = code;
}

void MenuKeyBindElement::update() {
    MenuButtonElement::update();
    if (waiting != 1) return;
    // The scan goes on after a hit: with 97 and 100 both pressed, each is bound in turn and 100
    // stays.
    for (int k = 97; k <= kLastCapturedCode; ++k) {
        if (!isBindableKey(k) || !keysPressed[k]) continue;
        bind(k);
        waiting = 0;
    }
}

void MenuKeyBindElement::draw() {
    MenuButtonElement::draw();
    const bool named = keyName(key) != nullptr;
    const int shown = keyBindPictureIndex(waiting != 0, named);
    for (int i = 0; i < 4; ++i) {
        const bool on = i == shown;
        // All four pictures are drawn each time; the three that do not apply go to the negated
        // centre, away from the button.
        pictures[i]->setPosition(
            vec3{static_cast<float>(on ? centreX : -centreX), static_cast<float>(on ? centreY : -centreY), 0.0f});
        pictures[i]->draw();
    }
    const std::string label = keyLabel(key);
    if (font && !label.empty())
        font->drawText(centreX, centreY, kLabelWidth, utf8ToWide(label.c_str()), 0, nullptr, 0, kLabelFlags, 1.0f);
}

} // namespace qor
