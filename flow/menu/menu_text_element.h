// A translated text on a menu screen: the text store's entry for the record's text id,
// drawn in the record's font at the anchored point. The seven achievement page keys show a
// page counter instead ("6/7" and so on). A key the text store lacks draws nothing.
#pragma once

#include <string>

#include "flow/menu/menu_element.h"

class RasterFont;
struct MenuTextRecord;

namespace qor {

/// The number of achievement pages the page counters count.
inline constexpr int kAchievementPageCount = 7;

/// The page counter shown for an achievement page key ("6/7" for "ACHIEVEMENT_PAGE1"), or
/// an empty text for any other key.
std::string achievementPageCounter(const std::string& textKey);

class MenuTextElement : public MenuElement {
public:
    /// Loads the font and looks the text up.
    MenuTextElement(EntityMenu* menu, const MenuTextRecord& record);
    /// Deletes the font.
    ~MenuTextElement() override;

    /// While visible: the text at (x, y) in blocks of wrapWidth, at depth textZ, scale 1.
    void draw() override;

    std::string textKey;
    std::string fontName;
    /// Screen pixels after anchoring.
    int x = 0;
    int y = 0;
    /// The record's scale; drawing always uses 1.0.
    float scale = 1.0f;
    /// UTF-8.
    std::string text;
    RasterFont* font = nullptr;
    int textZ = 0;
    int wrapWidth = 0;
    int alignFlags = 0;
    /// Room for the numbers that the player-data texts format.
    char formatBuffer[52] = {};
};

} // namespace qor
