#include "flow/menu/menu_timer_element.h"

#include <algorithm>
#include <climits>

namespace qor {

MenuTimerElement::MenuTimerElement(EntityMenu* menu, const MenuTimerRecord& record)
    : MenuButtonElement(menu, record.button, true),
      frameLimit(static_cast<int>(std::min<u32>(record.frameLimit, INT_MAX))) {}

void MenuTimerElement::update() {
    MenuButtonElement::update();
    if (frameLimit < frameCounter) activate();
    // Past the limit the count only has to stay above it.
    if (frameCounter < INT_MAX) ++frameCounter;
}

} // namespace qor
