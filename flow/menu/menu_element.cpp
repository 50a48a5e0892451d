/*
 * Places records against the screen edges and centre, and gives menu elements their default
 * behaviour. Presses and releases meet in the owner's activeElement: an accepted press stores the
 * element there, a release clears it. Presses are accepted only after update has run often enough
 * to carry appearCounter past kPressDelay.
 */
#include "flow/menu/menu_element.h"

#include <algorithm>
#include <climits>

#include "engine/core/screen.h"
#include "flow/menu/entity_menu.h"

namespace qor {

namespace {

// Record words come from the file: the sum is taken in 64 bits so no value can overflow.
int saturated(s64 v) { return static_cast<int>(std::clamp<s64>(v, INT_MIN, INT_MAX)); }

} // namespace

// With a width of 1024, x = -100 becomes 924 under anchor 1 and 412 under anchor 2.
int anchoredX(s32 x, s32 horizontalAnchor) {
    const s64 w = logicalScreenSize.width;
    if (horizontalAnchor == 1) return saturated(s64{x} + w);
    if (horizontalAnchor == 2) return saturated(s64{x} + w / 2);
    return x;
}

int anchoredY(s32 y, s32 verticalAnchor) {
    const s64 h = logicalScreenSize.height;
    if (verticalAnchor == 5) return saturated(s64{y} + h);
    if (verticalAnchor == 4) return saturated(s64{y} + h / 2);
    return y;
}

MenuElement::MenuElement(EntityMenu* menu) : owner(menu) {}

MenuElement::~MenuElement() {
    // Otherwise the menu would keep a pointer to a deleted element; another element's claim is
    // left alone.
    if (owner && owner->activeElement == this) owner->activeElement = nullptr;
}

void MenuElement::onTouchUp(float, float) {
    if (pressed && owner) owner->activeElement = nullptr;
}

void MenuElement::onTouchDown(float, float) {
    if (appearCounter <= kPressDelay) return;
    pressed = 1;
    if (owner) owner->activeElement = this;
}

void MenuElement::setVisible(bool v) { visible = v ? 1 : 0; }

void MenuElement::setEnabled(bool e) { enabled = e ? 1 : 0; }

void MenuElement::update() {
    if (appearCounter < kAppearLimit) ++appearCounter;
}

void MenuElement::draw() {}

bool MenuElement::isIdle() { return true; }

} // namespace qor
