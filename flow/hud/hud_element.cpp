/*
 * Routes priority through the touch region, so an element without one ignores it and reads as
 * disabled.
 */
#include "flow/hud/hud_element.h"

namespace qor {

hudElement::hudElement() { setPriority(0); }

void hudElement::setPriority(int priority) {
    if (TouchRegion* r = region()) r->priority = priority;
}

bool hudElement::touchEnabled() const {
    const TouchRegion* r = region();
    return r && r->enabled;
}

} // namespace qor
