/*
 * Draws a menu's backdrop at an opacity worked out from the number of frames drawn so far, so the
 * fade advances with drawing and not with updates.
 */
#include "flow/menu/menu_background_element.h"

#include <climits>

#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/render/sprite_batch.h"
#include "flow/menu/menu_description.h"

namespace qor {

// With duration 100 and fade 20, frame 5 gives 5/20 = 0.25 and frame 90 gives 1 - 10/20 = 0.5. A
// fade of 0 never reaches a division, since holdEnd then equals duration.
float backgroundAlpha(int t, int duration, int fade) {
    if (t >= duration) return duration == 0 ? 1.0f : 0.0f;
    const float f = static_cast<float>(fade);
    if (t < fade) return static_cast<float>(t) / f;
    // 64 bits: both come from the file and may lie anywhere in the int range.
    const s64 holdEnd = s64{duration} - fade;
    if (t < holdEnd) return 1.0f;
    return 1.0f - static_cast<float>(t - holdEnd) / f;
}

MenuBackgroundElement::MenuBackgroundElement(EntityMenu* menu, const MenuDescription& d)
    : MenuElement(menu), texture(getTexture(d.backgroundImage)), duration(d.backgroundDuration),
      fade(d.backgroundFade) {
    z = d.backgroundZ;
}

void MenuBackgroundElement::draw() {
    if (!texture) return;
    const float colour[4] = {1.0f, 1.0f, 1.0f, backgroundAlpha(frame, duration, fade)};
    setColor(colour);
    currentQuadState = 7;
    float m[16];
    mat4Identity(m);
    drawTexturedQuad(m, 0, 0, texture->width, texture->height, texture,
                     vec3{logicalScreenSize.width / 2.0f, logicalScreenSize.height / 2.0f, static_cast<float>(z)});
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Restores white so the faded alpha does not carry over.
    setColor(white);
    // Stops at INT_MAX because another step would overflow.
    if (frame < INT_MAX) ++frame;
}

} // namespace qor
