/*
 * Scrolls localized credit lines up the screen and ends on a pulsing closing text. The constructor
 * makes one font per font record and one text per line, so fonts, lineTexts and lineY share the
 * indexes of the description. update turns the scroll into line positions, linesOnScreen filters
 * them, and draw renders what is left.
 */
#include "flow/menu/menu_credits_element.h"

#include <cmath>

#include "engine/assets/localization_manager.h"
#include "engine/core/screen.h"
#include "engine/core/timing.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"

namespace qor {

namespace {

constexpr int kLineWidth = 480;

} // namespace

bool creditsLineOnScreen(float y) {
    const int H = logicalScreenSize.height;
    const int margin = H / 10;
    return -margin < y && y < H + margin;
}

MenuCreditsElement::MenuCreditsElement(EntityMenu* menu, const MenuCreditsRecord& record)
    : MenuElement(menu), description(record), scroll(static_cast<float>(logicalScreenSize.height)),
      speed(record.scrollSpeed) {
    z = 0;
    for (const MenuCreditsFont& f : description.fonts) {
        auto* font = new RasterFont(f.fontName.c_str());
        font->setAlign(kAlignCentre);
        fonts.push_back(font);
    }
    lineY.assign(description.lines.count(), 0.0f);
    LocalizationManager* texts = LocalizationManager::getInstance();
    for (const MenuCreditsLine& line : description.lines) {
        // An unknown key still adds an empty string, which keeps lineTexts in step with the lines.
        const char* found = texts->getTextById(line.textKey.c_str());
        lineTexts.push_back(found ? utf8ToWide(found) : std::wstring());
    }
}

MenuCreditsElement::~MenuCreditsElement() {
    for (RasterFont* f : fonts) delete f;
}

const MenuCreditsFont* MenuCreditsElement::fontOf(size_t i) const {
    return description.fonts.at(description.lines[static_cast<u32>(i)].fontIndex);
}

void MenuCreditsElement::update() {
    float y = 0.0f;
    for (size_t i = 0; i < lineY.size(); ++i) {
        const MenuCreditsFont* f = fontOf(i);
        if (!f) continue;
        // With offset 10 and advance 30, the lines land at scroll + 10, + 50 and + 90; a skipped
        // line takes no space.
        y += static_cast<float>(f->lineOffset);
        lineY[i] = scroll + y;
        y += static_cast<float>(f->lineAdvance);
    }
    scroll -= speed;
}

std::vector<int> MenuCreditsElement::linesOnScreen() const {
    std::vector<int> shown;
    for (size_t i = 0; i < lineY.size(); ++i)
        if (fontOf(i) && creditsLineOnScreen(lineY[i])) shown.push_back(static_cast<int>(i));
    return shown;
}

// The scroll test is needed because the lines can also all be off screen at the start, still below
// the bottom edge.
bool MenuCreditsElement::showsClosingLine() const { return !fonts.empty() && scroll < 0.0f && linesOnScreen().empty(); }

void MenuCreditsElement::draw() {
    const int W = logicalScreenSize.width, H = logicalScreenSize.height;
    // linesOnScreen has dropped the lines without a font record, so the index into fonts is valid.
    for (int i : linesOnScreen())
        fonts[description.lines[static_cast<u32>(i)].fontIndex]->drawText(W / 2, static_cast<int>(lineY[i]), kLineWidth,
                                                                          lineTexts[i], 0, nullptr, 0, 7, 1.0f);
    if (!showsClosingLine()) return;
    if (const char* found = LocalizationManager::getInstance()->getText(kCreditsClosingText)) endText = found;
    const double t = gameTimeMs;
    // Alpha swings between 0 and 1, one cycle in about 628 ms (2 pi x 100).
    const float pulse[4] = {1.0f, 1.0f, 1.0f, static_cast<float>(0.5 * std::sin(t / 100.0) + 0.5)};
    setColor(pulse);
    fonts[0]->drawText(W / 2, H / 2, kLineWidth, utf8ToWide(endText.c_str()), 0, nullptr, 0, 7, 1.0f);
    // Back to opaque white, so the pulsing alpha does not carry over to later drawing.
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setColor(white);
}

} // namespace qor
