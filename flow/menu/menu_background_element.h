// The full-screen picture behind a menu: the background texture centred on the screen,
// faded in over `fade` drawn frames, held, and faded out so that it is gone at `duration`
// frames (a duration of 0 keeps it opaque for ever). The menu draws it before every other
// element and never updates it.
#pragma once

#include "engine/render/texture.h"
#include "flow/menu/menu_element.h"

class MenuDescription;

namespace qor {

/// The background's alpha at drawn frame `frame`: a fade-in over `fade` frames, opaque,
/// then a fade-out ending at `duration`; 0 from `duration` on, or 1 always when it is 0.
float backgroundAlpha(int frame, int duration, int fade);

class MenuBackgroundElement : public MenuElement {
public:
    /// The description's background picture, depth, fade and duration.
    MenuBackgroundElement(EntityMenu* menu, const MenuDescription& description);

    /// Draws the picture at its alpha for this frame and counts the frame.
    void draw() override;

    TexturePtr texture;
    int duration = 0;
    int fade = 0;
    /// Frames drawn so far.
    int frame = 0;
};

} // namespace qor
