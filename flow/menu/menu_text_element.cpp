/*
 * Resolves a record to a text, a font and a position once, in the constructor, so that draw only
 * converts the text and passes it on. The elements for money and upgrades build on this: they
 * reuse the font, position and wrap width but replace `text` at each draw.
 */
#include "flow/menu/menu_text_element.h"

#include <cstdio>

#include "engine/assets/localization_manager.h"
#include "engine/render/raster_font.h"
#include "flow/menu/menu_description.h"

namespace qor {

std::string achievementPageCounter(const std::string& textKey) {
    // The page each key stands for; the keys do not follow the page order.
    static const struct {
        const char* key;
        int page;
    } kPages[] = {
        {"ACHIEVEMENT_PAGE1", 6}, {"ACHIEVEMENT_PAGE2", 1}, {"ACHIEVEMENT_PAGE3", 2}, {"ACHIEVEMENT_PAGE4", 3},
        {"ACHIEVEMENT_PAGE5", 4}, {"ACHIEVEMENT_PAGE6", 5}, {"ACHIEVEMENT_PAGE7", 7},
    };
    for (const auto& p : kPages) {
        // The whole key must match: "ACHIEVEMENT_PAGE2" gives "1/7", an unlisted key falls through
        // to the empty result.
        if (textKey != p.key) continue;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d/%d", p.page, kAchievementPageCount);
        return buffer;
    }
    return {};
}

MenuTextElement::MenuTextElement(EntityMenu* menu, const MenuTextRecord& record)
    : MenuElement(menu), textKey(record.textKey), fontName(record.fontName) {
    const s32* w = record.layout.words;
    z = textZ = w[kLayoutZ];
    x = anchoredX(w[kLayoutTextX], w[kLayoutHorizontalAnchor]);
    y = anchoredY(w[kLayoutTextY], w[kLayoutVerticalAnchor]);
    scale = record.layout.scale();
    wrapWidth = w[kLayoutTextWrapWidth];
    alignFlags = w[kLayoutTextAlign];
    visible = w[kLayoutVisible] != 0 ? 1 : 0;
    id = w[kLayoutTextId];
    font = new RasterFont(fontName.c_str());
    font->setAlign(static_cast<u32>(alignFlags));
    // When the store has no entry, `text` stays empty and draw skips it.
    if (const char* found = LocalizationManager::getInstance()->getTextById(textKey.c_str())) text = found;
    // Comes after the lookup so that a page key shows its counter even if the store has an entry
    // for it.
    const std::string counter = achievementPageCounter(textKey);
    if (!counter.empty()) text = counter;
}

MenuTextElement::~MenuTextElement() { delete font; }

void MenuTextElement::draw() {
    if (!visible || !font || text.empty()) return;
    font->drawText(x, y, wrapWidth, utf8ToWide(text.c_str()), 0, nullptr, textZ, 7, 1.0f);
}

} // namespace qor
