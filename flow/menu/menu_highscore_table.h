// The survival high-score table: up to five rows, best first, each a fixed name on the left
// and its score right-aligned at columnOffset, rowSpacing pixels apart. The table stops at
// the first score 0 and shows nothing while no high-score file has been read. It takes the
// shared survival save data when it is made and deletes it (clearing the global) when it
// goes, so the next page reads the file afresh.
#pragma once

#include "flow/menu/menu_text_element.h"

class SurvivalSaveDataC;
struct MenuHighscoreRecord;

namespace qor {

/// The names of the five rows, best first.
inline constexpr const char* kHighscoreRowNames[] = {"Diziv", "Vorar", "Hadrik", "ZarereVazi", "ZizirIdu"};

class MenuHighscoreTable : public MenuTextElement {
public:
    /// The text element of the record's text part, its row spacing and score column, the
    /// white font, and the survival save data loaded from its file.
    MenuHighscoreTable(EntityMenu* menu, const MenuHighscoreRecord& record);
    /// Deletes the survival save data and clears its global.
    ~MenuHighscoreTable() override;

    /// The rows while the file was read: name at (x, row y) in two thirds of the width,
    /// score at (x + columnOffset, row y); until the first score 0.
    void draw() override;

    /// "font_main_white", centred; owned.
    RasterFont* tableFont = nullptr;
    int rowSpacing = 0;
    int columnOffset = 0;
    SurvivalSaveDataC* saveData = nullptr;
};

} // namespace qor
