/*
 * Draws the pause button and turns a press into a resume or a pause with the in-game menu.
 */
#include "flow/hud/hud_pause.h"

#include "engine/render/sprite_batch.h"
#include "flow/hud/hud_context.h"

namespace qor {

hudPause::hudPause(Sprite* button) : buttonSprite(button) {}

hudPause::~hudPause() { delete buttonSprite; }

void hudPause::setLayout(int x, int y, int w, int h, int rx, int ry) {
    hudButton::setLayout(x, y, w, h, rx, ry);
    if (buttonSprite) buttonSprite->setPosition({static_cast<float>(rx), static_cast<float>(ry), 0.0f});
}

void hudPause::onTouchDown(float x, float y) {
    pressAt(x, y);
    // Tried first, so a press that resumes does not pause again.
    if (hudResumeIfPaused()) return;
    hudPauseWithMenu("in_game_menu");
}

void hudPause::draw() {
    if (!touchEnabled()) return;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Replaces any colour left by an earlier draw, such as a message's fading text.
    setColor(white);
    if (buttonSprite) buttonSprite->draw();
}

} // namespace qor
