/*
 * Each draw overwrites the inherited `text` with the current number, so what the base constructor
 * looked up never reaches the screen; the depth passed is 0 instead of textZ.
 */
#include "flow/menu/menu_player_gold_text_element.h"

#include <cstdio>

#include "engine/render/raster_font.h"
#include "flow/menu/menu_player_data.h"

namespace qor {

MenuPlayerGoldTextElement::MenuPlayerGoldTextElement(EntityMenu* menu, const MenuTextRecord& record)
    : MenuTextElement(menu, record) {}

void MenuPlayerGoldTextElement::draw() {
    if (!inGameContext()) return;
    std::snprintf(formatBuffer, sizeof formatBuffer, "%d", shownMoney());
    text = formatBuffer;
    if (font) font->drawText(x, y, wrapWidth, utf8ToWide(text.c_str()), 0, nullptr, 0, 7, 1.0f);
}

} // namespace qor
