#include "flow/game/loading_screen.h"

#include <cstdint>

#include "engine/assets/localization_manager.h"
#include "engine/core/screen.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"

namespace {

// The prompt sits right of and below the screen's centre, in the small red font.
constexpr int kPromptX = logicalScreenSize.width / 2 + 60;
constexpr int kPromptY = logicalScreenSize.height / 2 + 110;
constexpr int kPromptWidth = 200;
constexpr u32 kPromptState = 7; // identity modelview, no depth test, no alpha test
constexpr float kPromptScale = 1.5f;

// A composition whose frame rate (times the speed) is not above 0 never steps a frame.
bool canAdvance(const AESprite& animation) {
    const AnimComposition* c = animation.currentComposition();
    return c && frameIntervalPassed(UINT32_MAX, c->fps, animation.speed_);
}

} // namespace

void stepPromptAlpha(float& alpha, float& step) {
    alpha += step;
    if (alpha > 1.0f) {
        alpha = 1.0f;
        step = -step;
    } else if (alpha < 0.5f) {
        alpha = 0.5f;
        step = -step;
    }
}

LoadingScreen::LoadingScreen(AESprite* animationIn, int hold, int textId) : animation(animationIn), holdValue(hold) {
    font = std::make_unique<RasterFont>("font_small_red");
    font->setAlign(4);
    if (textId >= 0) {
        hasPrompt = true;
        if (const char* text = LocalizationManager::getInstance()->getText(textId)) prompt = text;
    }
    if (holdValue <= 0) {
        state = kDone;
        return;
    }
    if (animation) {
        animation->setDrawOffset(
            {static_cast<float>(logicalScreenSize.width / 2), static_cast<float>(logicalScreenSize.height / 2), 0.0f});
        animation->setPosition({0.0f, 0.0f, -0.3f});
        animation->selectComposition(0);
        animation->setLooping(false);
        animation->update();
        animation->play();
    }
    state = kAnimating;
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::update() {
    if (state != kAnimating) return;
    // Without two frames to hold on, without a frame rate, or once the animation has stopped
    // by itself, the last frame can never come round again: the release alone ends the screen.
    if (!animation || animation->frameCount_ < 2 || !canAdvance(*animation)) {
        if (releaseValue == holdValue) state = kDone;
        return;
    }
    animation->update();
    const int last = animation->frameCount_ - 1;
    if (static_cast<int>(animation->frame_) == last) {
        if (releaseValue == holdValue) {
            state = kDone;
        } else {
            animation->setFrame(last - 1);
            animation->play();
        }
    } else if (!animation->playing_ && releaseValue == holdValue) {
        state = kDone;
    }
}

void LoadingScreen::draw() {
    if (state != kAnimating) return;
    if (animation) animation->draw();
    if (!hasPrompt || prompt.empty()) return;
    stepPromptAlpha(promptAlpha, alphaStep);
    const float white[4] = {1.0f, 1.0f, 1.0f, promptAlpha};
    setColor(white);
    font->drawText(kPromptX, kPromptY, kPromptWidth, utf8ToWide(prompt.c_str()), 0, nullptr, 0, kPromptState,
                   kPromptScale);
}
