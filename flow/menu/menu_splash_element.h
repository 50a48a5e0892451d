// The splash pictures before the title: "game/data/splash/1.png" to "9.png", those present
// in the archive, each faded in, held and faded out over `showMs`, centred on the screen.
// After the last one the element activates itself like a button (its click, then its
// actions); a click on it activates it at once. Picture 0 is loaded but never shown.
#pragma once

#include "flow/menu/menu_button_element.h"

class Sprite;

namespace qor {

/// Picture numbers tried; `current` reaches this after the last one.
inline constexpr int kSplashPictureCount = 10;

/// The name of splash picture `n`: "game/data/splash/<n>.png".
std::string splashPictureName(int n);

class MenuSplashElement : public MenuButtonElement {
public:
    /// The button of the record (armed: a release fires it), and the pictures present.
    MenuSplashElement(EntityMenu* menu, const MenuSplashRecord& record);
    /// Deletes the pictures.
    ~MenuSplashElement() override;

    /// The clock, the grace, an activation once the pictures are done, then the button's
    /// rule: an activation that has gone idle runs the actions.
    void update() override;
    /// Fades the current picture, moves on when its time is up, draws every picture.
    void draw() override;

    Sprite* pictures[kSplashPictureCount] = {};
    int showMs = 0;
    int fadeMs = 0;
    /// Milliseconds of the current picture; -1 until the first draw.
    int clockMs = -1;
    /// The picture on show; kSplashPictureCount once all have been shown.
    int current = kSplashPictureCount;

private:
    /// The first present picture after `from`, or kSplashPictureCount.
    int nextPicture(int from) const;
};

} // namespace qor
