#include "flow/hud/hud_money_counter.h"

#include "engine/render/raster_font.h"
#include "flow/hud/hud_counter_text.h"

hudMoneyCounter::hudMoneyCounter(const std::string& fontName, int x, int y)
    : hudMoneyCounter(new RasterFont(fontName.c_str()), x, y) {}

hudMoneyCounter::hudMoneyCounter(RasterFont* font, int x, int y) : x(x), y(y), font(font) {
    if (font) font->setAlign(kAlignRight);
}

hudMoneyCounter::~hudMoneyCounter() { delete font; }

void hudMoneyCounter::update() {
    shown = target;
    text = std::to_string(shown);
}

void hudMoneyCounter::draw() { drawCounterText(font, x, y, width, text, drawnText, wide); }
