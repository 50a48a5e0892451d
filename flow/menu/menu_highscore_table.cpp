/*
 * Draws the survival scores as rows of name and score, from data that the constructor loads and
 * the destructor destroys through the shared instance.
 */
#include "flow/menu/menu_highscore_table.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/render/raster_font.h"
#include "flow/menu/menu_description.h"
#include "save/save_data.h"

namespace qor {

MenuHighscoreTable::MenuHighscoreTable(EntityMenu* menu, const MenuHighscoreRecord& record)
    : MenuTextElement(menu, record.text), rowSpacing(record.rowSpacing), columnOffset(record.columnOffset) {
    tableFont = new RasterFont("font_main_white");
    tableFont->setAlign(kAlignCentre);
    saveData = SurvivalSaveDataC::getInstance();
    saveData->load();
}

MenuHighscoreTable::~MenuHighscoreTable() {
    SurvivalSaveDataC::destroyInstance();
    saveData = nullptr;
    delete tableFont;
}

void MenuHighscoreTable::draw() {
    if (!saveData || saveData->isNew_ || !tableFont) return;
    int rowY = y;
    // Taking the smaller count keeps rank inside both the score list and the fixed names.
    const size_t rows = std::min<size_t>(saveData->scores.size(), std::size(kHighscoreRowNames));
    for (size_t rank = 0; rank < rows; ++rank) {
        const int score = saveData->scores[rank];
        // A zero ends the table even when later scores are set: 500, 300, 0, 200 draws two rows.
        if (score == 0) break;
        // Alignment is a setting of the font, so it is switched before each half of the row.
        tableFont->setAlign(kAlignLeft);
        tableFont->drawText(x, rowY, wrapWidth * 2 / 3, utf8ToWide(kHighscoreRowNames[rank]), 0, nullptr, 0, 7, 1.0f);
        tableFont->setAlign(kAlignRight);
        std::snprintf(formatBuffer, sizeof formatBuffer, "%d\n", score);
        tableFont->drawText(x + columnOffset, rowY, wrapWidth, utf8ToWide(formatBuffer), 0, nullptr, 0, 7, 1.0f);
        rowY += rowSpacing;
    }
}

} // namespace qor
