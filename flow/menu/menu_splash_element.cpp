/*
 * The constructor loads the numbered pictures the archive holds, and update() and draw() then
 * share one clock. update() advances the clock, while draw() derives the alpha from it, moves on
 * to the next picture and resets it. Once no picture is left, update() activates the element, and
 * the button's own rule runs the actions.
 */
#include "flow/menu/menu_splash_element.h"

#include <climits>
#include <cstdio>

#include "engine/assets/archive.h"
#include "engine/core/math.h"
#include "engine/core/screen.h"
#include "engine/core/timing.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "flow/menu/menu_background_element.h"

namespace qor {

namespace {

// Absent numbers are the rule, not an error: asked without a console line.
bool archiveHasMember(const std::string& name) {
    u32 size = 0;
    u8* data = readArchiveFile(name, size);
    delete[] data;
    return data != nullptr;
}

} // namespace

std::string splashPictureName(int n) {
    char name[64];
    std::snprintf(name, sizeof name, "game/data/splash/%d.png", n);
    return name;
}

MenuSplashElement::MenuSplashElement(EntityMenu* menu, const MenuSplashRecord& record)
    : MenuButtonElement(menu, record.button, false), showMs(record.showMs), fadeMs(record.fadeMs) {
    const int W = logicalScreenSize.width;
    const int H = logicalScreenSize.height;
    float identity[16];
    mat4Identity(identity);
    for (int n = 0; n < kSplashPictureCount; ++n) {
        const std::string name = splashPictureName(n);
        // A missing number leaves a null entry, which nextPicture() and draw() skip, so gaps in
        // the numbering are allowed.
        if (!archiveHasMember(name)) continue;
        TexturePtr texture = getTexture(name);
        // Example for a 480 wide screen, a 300 wide image and a 512 wide texture: x = 240 - 150 +
        // 256 = 346. The quad then starts at 90 and the image covers 90 to 390, centred on 240.
        const int iw = texture->width, ih = texture->height;
        const int tw = texture->textureWidth, th = texture->textureHeight;
        auto* picture = new Sprite(texture, false, identity);
        picture->batched_ = 1;
        picture->batchState_ |= 1 | 2 | 4;
        // Every loaded picture is drawn each frame, so one whose turn has not come must have alpha
        // 0.
        picture->colour_[3] = 0;
        picture->dirty_ = 1;
        // The image sits in the texture's top-left corner: this centres the image itself.
        picture->setPosition(
            vec3{static_cast<float>(W / 2 - iw / 2 + tw / 2), static_cast<float>(H / 2 + th / 2 - ih / 2), 18.0f});
        pictures[n] = picture;
    }
    // The search begins after 0. If none of 1 to 9 exists, `current` is kSplashPictureCount at
    // once and the first update activates the element.
    current = nextPicture(0);
}

MenuSplashElement::~MenuSplashElement() {
    for (Sprite* p : pictures) delete p;
}

int MenuSplashElement::nextPicture(int from) const {
    for (int n = from + 1; n < kSplashPictureCount; ++n)
        if (pictures[n]) return n;
    return kSplashPictureCount;
}

void MenuSplashElement::update() {
    const int step = static_cast<int>(fixedStepMs);
    // The clock stands still at -1 until the first draw, so time before that does not shorten the
    // first picture. The upper test keeps the addition from overflowing.
    if (clockMs >= 0 && clockMs <= INT_MAX - step) clockMs += step;
    if (appearCounter < kAppearLimit) ++appearCounter;
    if (current >= kSplashPictureCount) activate();
    runActionsOnceIdle();
}

void MenuSplashElement::draw() {
    if (clockMs < 0) clockMs = 0;
    const float alpha = backgroundAlpha(clockMs, showMs, fadeMs);
    // At most one picture is passed per draw, and time beyond `showMs` is dropped, not carried
    // over. The alpha was computed before this reset, so on a switch the next picture starts with
    // the value for the old clock.
    if (clockMs >= showMs) {
        if (current < kSplashPictureCount) current = nextPicture(current);
        clockMs = 0;
    }
    if (current < kSplashPictureCount && pictures[current]) {
        pictures[current]->colour_[3] = static_cast<int>(alpha * 255.0f);
        pictures[current]->dirty_ = 1;
    }
    for (Sprite* p : pictures) {
        if (!p) continue;
        p->update();
        p->draw();
    }
}

} // namespace qor
