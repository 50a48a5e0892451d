// The screen shown while the context manager switches contexts: a loading animation with a
// photo and, optionally, a pulsing line of translated text. It holds on the last two frames
// of its animation until the manager releases it (release value = hold value), then plays
// the last frame out and reports done. The game object draws it instead of any context.
#pragma once

#include <memory>
#include <string>

class AESprite;
class RasterFont;

class LoadingScreen {
public:
    /// The screen's states.
    static constexpr int kAnimating = 2;
    static constexpr int kDone = 3;

    /// Takes ownership of `animation` (may be null). A hold value of 0 or less is done at
    /// once; a negative text id shows no prompt.
    LoadingScreen(AESprite* animation, int holdValue, int textId);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    /// One step: plays the animation and keeps it on its last two frames until released.
    void update();
    /// One frame: the animation, then the prompt with its pulsing alpha.
    void draw();

    /// Lets the screen finish (the manager's "old left, new loaded").
    void release() { releaseValue = holdValue; }
    bool isDone() const { return state == kDone; }

    std::unique_ptr<AESprite> animation;
    int state = 0;
    int releaseValue = 0;
    int holdValue = 0;
    std::string prompt;
    std::unique_ptr<RasterFont> font;
    bool hasPrompt = false;
    float promptAlpha = 0.5f;
    float alphaStep = 0.025f;
};

/// One frame of the prompt's pulse: alpha += step, reflected at 1.0 and 0.5 (the step turns).
void stepPromptAlpha(float& alpha, float& step);
