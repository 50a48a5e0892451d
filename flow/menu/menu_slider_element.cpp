/*
 * Lets the player choose a number by pressing a bar. A press only records `value` and raises
 * `changed`; update later passes the number to the menu's first action, and draw places the knob
 * from `value` alone. The two free functions convert between pointer x, value and knob x, and both
 * must get the same bar centre and layout width to agree.
 */
#include "flow/menu/menu_slider_element.h"

#include <algorithm>
#include <climits>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_functor.h"
#include "flow/menu/menu_text_element.h"

namespace qor {

namespace {

// Pixels below the pointer at which a press reads the bar's rows.
constexpr int kPressRowOffset = 32;

int held(s64 v) { return static_cast<int>(std::clamp<s64>(v, INT_MIN, INT_MAX)); }

// A pointer coordinate as an int, held to the int range.
int pixel(double v) {
    // Only NaN differs from itself; converting it to int would be undefined, so it reads as 0.
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp<double>(v, INT_MIN, INT_MAX));
}

Sprite* barPicture(const std::string& image, float x, float y, float z) {
    float identity[16];
    mat4Identity(identity);
    auto* s = new Sprite(getTexture(image), false, identity);
    s->batched_ = 1;
    s->batchState_ |= 1 | 2 | 4;
    s->setPosition(vec3{x, y, z});
    return s;
}

} // namespace

// With barX 240 and barWidth 200, a press at x 190 becomes px 290, which is 50 past barX and gives
// 25. A press at 140 gives 0, one at 340 gives 100.
int sliderValueAt(float x, float barX, int barWidth) {
    const int px = pixel(static_cast<double>(x) + barWidth / 2);
    if (static_cast<double>(px) < barX) return 0;
    // This also covers a barWidth of 0, so the division below never sees it.
    if (static_cast<double>(px) >= static_cast<double>(barX) + barWidth) return 100;
    return static_cast<int>((static_cast<double>(px) - barX) * 100.0 / barWidth);
}

// The inverse of sliderValueAt apart from rounding: value 25 with barX 240 and barWidth 200 gives
// 50 - 100 + 240 = 190. The product is formed in 64 bits so that a large width cannot overflow it.
float sliderKnobX(int value, float barX, int barWidth) {
    const s64 offset = s64{value} * barWidth / 100 - barWidth / 2;
    return static_cast<float>(offset) + barX;
}

MenuSliderElement::MenuSliderElement(EntityMenu* menu, const MenuSliderRecord& record)
    : MenuElement(menu), actions(record.actions) {
    z = record.state.z;
    id = record.state.id;
    MenuElement::visible = record.state.visible != 0 ? 1 : 0;
    ITouchable::setTouchEnabled(MenuElement::visible != 0);
    enabled = record.state.enabled != 0 ? 1 : 0;
    ITouchable::visible = enabled;

    if (!record.caption.textKey.empty()) caption = new MenuTextElement(menu, record.caption);

    const s32* bar = record.bar.layout.words;
    const s32 bx = bar[kLayoutSpriteX];
    const s32 by = bar[kLayoutSpriteY];
    if (!record.bar.image.empty() && !record.knob.image.empty()) {
        barWidth = bar[kLayoutSpriteWidth];
        barHeight = bar[kLayoutSpriteHeight];
        const float depth = static_cast<float>(z);
        // Made at the origin first, because its final x needs the texture's width: bx is the
        // picture's left edge, while a sprite is placed by its centre.
        barSprite = barPicture(record.bar.image, 0.0f, 0.0f, depth);
        barImageWidth = barSprite->texture_->width;
        barImageHeight = barSprite->texture_->height;
        const vec3 at{static_cast<float>(s64{bx} + barImageWidth / 2), static_cast<float>(by), depth};
        barSprite->setPosition(at);
        knobSprite = barPicture(record.knob.image, at.x, at.y, at.z);
    }
    // The rectangle reaches a quarter of the layout width past both ends of the picture, so a
    // press just beyond an end still counts. With bx 100 and both widths 200 it spans 50 to 350
    // around a picture from 100 to 300.
    setRect(held(s64{bx} - (barWidth >> 2)), held(s64{by} - (barImageHeight >> 1)),
            held(s64{barWidth >> 1} + barImageWidth), barImageHeight);
}

MenuSliderElement::~MenuSliderElement() {
    delete caption;
    delete barSprite;
    delete knobSprite;
}

void MenuSliderElement::onTouchUp(float, float) {}

void MenuSliderElement::onTouchDown(float x, float y) {
    // Without a bar there is nothing to read the value against.
    if (!MenuElement::visible || changed || !barSprite) return;
    const float bx = barSprite->position_.x;
    const double by = barSprite->position_.y;
    const double py = static_cast<double>(y) + kPressRowOffset;
    // With the bar at y 100 and barHeight 64, the rows accept a pointer y from 68 up to, but not
    // including, 132.
    if (by <= py && py < by + barHeight) value = sliderValueAt(x, bx, barWidth);
    changed = 1;
}

void MenuSliderElement::setVisible(bool v) { setTouchEnabled(v); }

// setVisible ends here too, so the element's flag and the touch region change together.
void MenuSliderElement::setTouchEnabled(bool on) {
    MenuElement::visible = on ? 1 : 0;
    ITouchable::setTouchEnabled(on);
}

void MenuSliderElement::update() {
    if (!owner) return;
    if (value < 0) {
        // The stored value, from the first action (an unknown name gives 0).
        MenuFunctor* query = actions.count() ? owner->findAction(actions[0].action) : nullptr;
        // The clamp also ends the asking: the result is at least 0, so the test above fails from
        // then on.
        value = query ? std::clamp((*query)(this, -1, 0), 0, 100) : 0;
    }
    // `changed` is tested first so that the cooldown starts only when there is a value to store.
    // After a refusal it stays set and the next update tries again.
    if (!changed || !owner->tryStartActions()) return;
    changed = 0;
    // The started cooldown refuses every later action of the list: only the first runs.
    if (actions.count() == 0) return;
    if (MenuFunctor* store = owner->findAction(actions[0].action)) (*store)(this, value, 0);
}

void MenuSliderElement::draw() {
    if (!enabled) return;
    if (barSprite && knobSprite) {
        barSprite->draw();
        const vec3& at = barSprite->position_;
        knobSprite->setPosition(vec3{sliderKnobX(value, at.x, barWidth), at.y, at.z});
        knobSprite->draw();
    }
    if (caption) caption->draw();
}

} // namespace qor
