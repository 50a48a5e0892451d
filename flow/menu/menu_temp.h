// The tap-to-start layer that a menu context shows instead of a menu when it has no menu
// name: the start picture in the middle of the screen and a touch region over the whole
// screen. The first release anywhere sets `tapped`; the context then finishes towards the
// context that follows the start screen. It is no menu element.
#pragma once

#include "engine/render/texture.h"
#include "flow/touch/touch_region.h"

namespace qor {

/// The start picture.
inline constexpr const char* kStartScreenImage = "game/data/images/menus/StartScreen.png";

class Menu_Temp : public ITouchable {
public:
    /// Loads the start picture; the owner gives the rectangle and enables the region.
    Menu_Temp();
    /// Releases the picture, then the touch region.
    ~Menu_Temp() override;

    /// tapped = 1.
    void onTouchUp(float x, float y) override;
    /// The 480 x 320 picture centred on the rectangle's centre, with the current colour and
    /// quad state.
    void draw();

    u8 tapped = 0;
    TexturePtr texture;
};

} // namespace qor
