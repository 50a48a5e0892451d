/*
 * Turns touches on a menu button into one run of its action list. An accepted press or release
 * calls activate, which starts the press animation and click sound and sets activated. Later
 * updates wait until that feedback is over, then ask the owning menu for permission and run the
 * list. Handlers called from it read their arguments back by position from this button.
 */
#include "flow/menu/menu_button_element.h"

#include <algorithm>
#include <climits>

#include "engine/render/ae_sprite.h"
#include "flow/menu/entity_menu.h"
#include "flow/menu/menu_sprite_element.h"
#include "flow/menu/menu_text_element.h"

namespace qor {

namespace {

// Record words come from the file: sums are taken in 64 bits and held to the int range.
int held(s64 v) { return static_cast<int>(std::clamp<s64>(v, INT_MIN, INT_MAX)); }

AESprite* makeEffect(const std::string& path, const MenuTouchRect& r) {
    if (path.empty()) return nullptr;
    auto* effect = new AESprite(path.c_str(), false, false);
    // The effect is centred on the touch rectangle: x 120 with width 80 puts it at 160.
    effect->setDrawOffset(vec3{static_cast<float>(s64{r.x} + r.w / 2), static_cast<float>(s64{r.y} + r.h / 2), 0.0f});
    effect->setBatchState(7);
    return effect;
}

// From the first frame, playing.
void restart(AESprite* a) {
    if (!a) return;
    a->setFrame(0);
    a->play();
}

void stop(AESprite* a) {
    if (a) a->stop();
}

void stopAndPause(AESprite* a) {
    if (!a) return;
    a->stop();
    a->pause();
}

void updateAndRender(AESprite* a) {
    if (!a) return;
    a->update();
    a->render();
}

} // namespace

MenuTouchRect buttonTouchRect(const MenuSpriteRecord& picture) {
    const s32* w = picture.layout.words;
    const s64 x = anchoredX(w[kLayoutSpriteX], w[kLayoutHorizontalAnchor]);
    const s64 y = anchoredY(w[kLayoutSpriteY], w[kLayoutVerticalAnchor]);
    const s32 width = w[kLayoutSpriteWidth];
    const s32 height = w[kLayoutSpriteHeight];
    s64 left = x - (width >> 1);
    const s64 top = y - (height >> 1);
    // An animated picture moves the rectangle left by a second half width: x 200 and width 80 give
    // 160, then 120.
    if (w[kLayoutSpriteAnimated] != 0 && !picture.image.empty()) left -= width / 2;
    return {held(left), held(top), width, height};
}

MenuButtonElement::MenuButtonElement(EntityMenu* menu, const MenuButtonRecord& record, bool ignoreFirstRelease)
    : MenuElement(menu), actions(record.actions), clickSound(record.clickSound),
      activateOnPress(record.activateOnPress != 0 ? 1 : 0) {
    z = record.state.z;
    id = record.state.id;
    enabled = record.state.enabled != 0 ? 1 : 0;
    MenuElement::visible = record.state.visible != 0 ? 1 : 0;
    if (TouchRegion* r = region()) r->priority = kMenuButtonTouchPriority;
    // Starting at 0 makes the first accepted release only arm the button; the next one activates
    // it.
    pressed = ignoreFirstRelease ? 0 : 1;

    if (!record.caption.textKey.empty()) caption = new MenuTextElement(menu, record.caption);
    if (!record.picture.image.empty()) sprite = new MenuSpriteElement(menu, record.picture);

    const MenuTouchRect rect = buttonTouchRect(record.picture);
    setRect(rect.x, rect.y, rect.w, rect.h);
    hoverInEffect = makeEffect(record.hoverInEffect, rect);
    hoverOutEffect = makeEffect(record.hoverOutEffect, rect);
    idleEffect = makeEffect(record.idleEffect, rect);
    if (idleEffect) {
        idleEffect->setLooping(true);
        stopAndPause(idleEffect);
    }
    // A button that advances a dialog answers the release that shows its page at once.
    for (const MenuActionRecord& a : actions)
        if (a.action == "AdvanceElement") pressed = 1;
}

// The caption, sprite and effects belong to the button; deleting null is harmless for those never
// created.
MenuButtonElement::~MenuButtonElement() {
    delete caption;
    delete sprite;
    delete hoverInEffect;
    delete hoverOutEffect;
    delete idleEffect;
}

// Null for a missing or still picture, which makes isIdle go by the click sound instead.
AESprite* MenuButtonElement::animatedPicture() const {
    return sprite ? dynamic_cast<AESprite*>(sprite->picture) : nullptr;
}

const std::string& MenuButtonElement::actionStringArg(int i) const {
    static const std::string none;
    const MenuActionRecord* a = actions.at(i);
    return a ? a->stringArg : none;
}

int MenuButtonElement::actionIntArg(int i) const {
    const MenuActionRecord* a = actions.at(i);
    return a ? a->intArg : 0;
}

void MenuButtonElement::onTouchUp(float, float) {
    // Releases within the press delay are dropped entirely and do not arm the button either.
    if (activateOnPress || appearCounter <= kPressDelay) return;
    if (pressed) activate();
    else pressed = 1;
}

void MenuButtonElement::onTouchDown(float, float) {
    if (activateOnPress && appearCounter > kPressDelay) activate();
}

void MenuButtonElement::setVisible(bool v) {
    MenuElement::visible = v ? 1 : 0;
    setTouchEnabled(v);
}

void MenuButtonElement::setTouchEnabled(bool on) {
    // Visibility follows the touch state, so turning touch off also hides the button.
    MenuElement::visible = on ? 1 : 0;
    ITouchable::setTouchEnabled(on);
}

void MenuButtonElement::onHoverEnter() {
    hovered = 1;
    if (!MenuElement::visible || !hoverInEffect) return;
    restart(hoverInEffect);
    stop(hoverOutEffect);
}

void MenuButtonElement::onHoverLeave() {
    hovered = 0;
    if (!MenuElement::visible || !hoverOutEffect) return;
    restart(hoverOutEffect);
    stopAndPause(idleEffect);
    stop(hoverInEffect);
}

void MenuButtonElement::activate() {
    // Further touches are ignored until the pending activation has been handled.
    if (!MenuElement::visible || activated) return;
    if (AESprite* press = animatedPicture()) press->play(0);
    stopAndPause(idleEffect);
    stop(hoverInEffect);
    stop(hoverOutEffect);
    activated = 1;
    if (!clickSound.empty()) {
        sound.load(clickSound.c_str());
        // At the sound volume x 10 on the library's scale.
        if (sound.handle.buffer()) sound.play(1.0f);
    }
}

bool MenuButtonElement::isIdle() {
    // With an animated picture only the animation counts; the click sound may still be playing.
    if (AESprite* press = animatedPicture()) return !playsToAnEnd(*press);
    return !sound.isPlaying();
}

void MenuButtonElement::update() {
    MenuElement::update();
    runActionsOnceIdle();
}

void MenuButtonElement::runActionsOnceIdle() {
    if (!activated || !isIdle()) return;
    // Cleared before the list runs, so a start refused by the menu is dropped and not retried on
    // the next update.
    activated = 0;
    runActions();
}

void MenuButtonElement::runActions() {
    if (!owner || !owner->tryStartActions()) {
        // A refused start reads like a failed action.
        lastResult = 0;
        return;
    }
    lastResult = owner->runActionList(this, actions);
}

void MenuButtonElement::draw() {
    // The enabled flag governs the picture and caption, visible the hover and idle effects.
    if (enabled) {
        if (sprite) sprite->draw();
        if (caption) caption->draw();
    }
    if (!MenuElement::visible) return;
    if (hoverInEffect) updateAndRender(hoverInEffect);
    // After hovering in, the idle loop follows.
    if (hovered && hoverInEffect && !hoverInEffect->playing_ && idleEffect && !idleEffect->playing_)
        restart(idleEffect);
    updateAndRender(hoverOutEffect);
    updateAndRender(idleEffect);
}

} // namespace qor
