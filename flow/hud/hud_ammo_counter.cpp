#include "flow/hud/hud_ammo_counter.h"

#include "engine/render/raster_font.h"
#include "flow/hud/hud_counter_text.h"

hudAmmoCounter::hudAmmoCounter(const std::string& fontName, int x, int y)
    : hudAmmoCounter(new RasterFont(fontName.c_str()), x, y) {}

hudAmmoCounter::hudAmmoCounter(RasterFont* font, int x, int y) : x(x), y(y), font(font) {
    if (font) font->setAlign(kAlignRight);
}

hudAmmoCounter::~hudAmmoCounter() { delete font; }

void hudAmmoCounter::update() { text = value > 0 ? std::to_string(value) : std::string(); }

void hudAmmoCounter::draw() { drawCounterText(font, x, y, width, text, drawnText, wide); }
