/*
 * Shows one fixed picture and remembers a release in `tapped`, which nothing here clears; setRect
 * must come before draw, since the picture follows the centre it computes.
 */
#include "flow/menu/menu_temp.h"

#include "engine/core/math.h"
#include "engine/render/sprite_batch.h"

namespace qor {

Menu_Temp::Menu_Temp() : texture(getTexture(kStartScreenImage)) {}

Menu_Temp::~Menu_Temp() { texture.reset(); }

void Menu_Temp::onTouchUp(float, float) { tapped = 1; }

void Menu_Temp::draw() {
    if (!texture) return;
    float m[16];
    mat4Identity(m);
    drawTexturedQuad(m, 0, 0, 480, 320, texture, vec3{static_cast<float>(centreX), static_cast<float>(centreY), 0.0f});
}

} // namespace qor
