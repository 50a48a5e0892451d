/*
 * Draws a counter's text, caching its wide form in two strings held by the caller. Keep wideOf and
 * wide as a pair, since wideOf tells which text wide was made from.
 */
#include "flow/hud/hud_counter_text.h"

#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"

void drawCounterText(RasterFont* font, int x, int y, int width, const std::string& text, std::string& wideOf,
                     std::wstring& wide) {
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setColor(white);
    if (!font) return;
    if (wide.empty() || wideOf != text) {
        wide = utf8ToWide(text.c_str());
        wideOf = text;
    }
    font->drawText(x, y, width, wide, 0, nullptr, 0, 7, 1.0f);
}
