// The credits: translated lines in several fonts scrolling up the screen at a constant
// speed per update, each line placed by its font's offset and advance; once every line has
// left the screen a closing line pulses in the middle until the menu changes. Lines naming
// a font the record lacks are skipped; without fonts there is no closing line.
#pragma once

#include <string>
#include <vector>

#include "flow/menu/menu_description.h"
#include "flow/menu/menu_element.h"

class RasterFont;

namespace qor {

/// The text store entry of the closing line.
inline constexpr int kCreditsClosingText = 54;

/// True for a line at `y` that is drawn: strictly inside a tenth of the screen height
/// beyond the top and the bottom (-76 < y < 844).
bool creditsLineOnScreen(float y);

class MenuCreditsElement : public MenuElement {
public:
    MenuCreditsElement(EntityMenu* menu, const MenuCreditsRecord& record);
    /// Deletes the fonts.
    ~MenuCreditsElement() override;

    /// Places every line against the scroll, then scrolls by the speed.
    void update() override;
    /// The lines on screen; the closing line once none is and the scroll is past the top.
    void draw() override;

    /// The lines drawn now, in order.
    std::vector<int> linesOnScreen() const;
    /// True when the closing line is drawn: no line on screen, the scroll past the top and
    /// a font to draw it in.
    bool showsClosingLine() const;

    std::vector<RasterFont*> fonts;
    std::string endText;
    MenuCreditsRecord description;
    float scroll = 0.0f;
    float speed = 0.0f;
    std::vector<float> lineY;
    std::vector<std::wstring> lineTexts;

private:
    /// The font record of line `i`, or null when its index names none.
    const MenuCreditsFont* fontOf(size_t i) const;
};

} // namespace qor
