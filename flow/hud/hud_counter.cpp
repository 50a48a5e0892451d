/*
 * Owns a font and draws a text with it, converting to wide characters when the text differs from
 * the one last drawn.
 */
#include "flow/hud/hud_counter.h"

#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"

hudCounter::hudCounter(const std::string& fontName, int x, int y)
    : hudCounter(new RasterFont(fontName.c_str()), x, y) {}

hudCounter::hudCounter(RasterFont* font, int x, int y) : x(x), y(y), font(font) {
    if (font) font->setAlign(kAlignRight);
}

hudCounter::~hudCounter() { delete font; }

void hudCounter::draw() {
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setColor(white);
    if (!font) return;
    // An empty text is converted again at each draw, since its wide form stays empty.
    if (wide.empty() || drawnText != text) {
        wide = utf8ToWide(text.c_str());
        drawnText = text;
    }
    font->drawText(x, y, width, wide, 0, nullptr, 0, 7, 1.0f);
}
