/*
 * Runs the special-attack button as a small state machine whose state numbers double as
 * composition indices of the animation. setItem starts the arrival, update moves on to ready when
 * that play ends, and onTouchDown, which update also calls for the key, starts the use animation
 * and sets pressed. takeSpecialPress hands that press over, however far the animation has run.
 */
#include "flow/hud/hud_special.h"

#include "engine/core/screen.h"
#include "engine/platform/input.h"
#include "engine/render/texture.h"
#include "save/setting_names.h"
#include "save/settings.h"

const char* specialItemImage(int kind) {
    static const char* images[3] = {
        "game/data/images/hud/main/hud_special_clodhopper.png",
        "game/data/images/hud/main/hud_special_glove.png",
        "game/data/images/hud/main/hud_special_skullcap.png",
    };
    return kind >= 0 && kind < 3 ? images[kind] : nullptr;
}

int specialDrawCount(int state) {
    switch (state) {
    case kSpecialArriving: return 4;
    case kSpecialReady: return 3;
    case kSpecialReadyPressed: return 2;
    case kSpecialUsed: return 1;
    default: return 0;
    }
}

namespace qor {

hudSpecial::hudSpecial() {
    setPriority(2);
    const float w = static_cast<float>(logicalScreenSize.width);
    const int h = logicalScreenSize.height;
    buttonAnim = new AESprite(kHudSpecialAnimationPath, true, false);
    buttonAnim->setDrawOffset({w, static_cast<float>(h / 2), 0.0f});
    buttonAnim->setPosition({w * -110.0f / 480.0f, 0.0f, -0.3f});
    buttonAnim->setBatchState(kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest);
    setRect(static_cast<int>(w * -110.0f / 480.0f), 0, 50, 50);
}

hudSpecial::~hudSpecial() { delete buttonAnim; }

void hudSpecial::play(int composition, bool loop) {
    buttonAnim->selectComposition(composition);
    // The select stops the clock: this update advances only a play already forced to loop.
    buttonAnim->update();
    buttonAnim->play();
    buttonAnim->setLooping(loop);
}

void hudSpecial::setItem(int kind) {
    const char* image = specialItemImage(kind);
    if (!image) return;
    buttonAnim->setLayerTexture(getTexture(image));
    play(kSpecialArriving, false);
    state = kSpecialArriving;
    // onTouchDown switches the region off, so each new item has to switch it on again. pressed is
    // left alone: a press not yet taken outlasts the change of item.
    setTouchEnabled(true);
}

void hudSpecial::onTouchDown(float x, float y) {
    // update calls this on each step while the key is held. The state set below makes those
    // repeats return here, so one item gives one press.
    if (state == kSpecialUsed || state == kSpecialEmpty) return;
    pressed = 1;
    prevTouchX = touchX;
    prevTouchY = touchY;
    touchX = static_cast<int>(x);
    touchY = static_cast<int>(y);
    setTouchEnabled(false);
    state = kSpecialUsed;
    play(kSpecialUsed, false);
}

void hudSpecial::update() {
    const int key = settingValue(kSettingSpecialAttack);
    if (isKeyCode(key) && keysDown[key]) onTouchDown(0, 0);
    // The steps fall through from the arriving state to the used one: three animation steps
    // while arriving or ready, two while ready and pressed, one while used.
    switch (state) {
    case kSpecialArriving:
        if (!buttonAnim->playing_ && buttonAnim->compositionIndex_ == kSpecialArriving) {
            // A press during the arrival would already have moved the state to used, so a latch
            // still set here comes from an earlier use that has not been taken.
            state = pressed ? kSpecialReadyPressed : kSpecialReady;
            play(state, true);
        }
        [[fallthrough]];
    case kSpecialReady: buttonAnim->update(); [[fallthrough]];
    case kSpecialReadyPressed: buttonAnim->update(); [[fallthrough]];
    case kSpecialUsed: buttonAnim->update(); break;
    default: return;
    }
    // The composition test matters because a finished arrival has stopped playing too; that one
    // must turn ready at the next update, not empty.
    if (!buttonAnim->playing_ && buttonAnim->compositionIndex_ == kSpecialUsed) state = kSpecialEmpty;
}

bool hudSpecial::takeSpecialPress() {
    const bool p = pressed != 0;
    pressed = 0;
    return p;
}

void hudSpecial::draw() {
    for (int i = specialDrawCount(state); i > 0; --i) buttonAnim->draw();
}

} // namespace qor
