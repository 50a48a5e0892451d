// The base of the HUD's pointer targets (meter, buttons, sticks, messages, blood, compass):
// a touch target whose region sits below the menus' (priority 0 against their 1, so a menu
// element wins over a HUD widget at the same point), with a draw operation that the HUD
// calls each frame and, for widgets that act every step, an update.
#pragma once

#include "flow/touch/touch_region.h"

namespace qor {

class hudElement : public ITouchable {
public:
    /// The region ITouchable registered gets priority 0.
    hudElement();
    ~hudElement() override = default;

    /// One frame of the widget's picture; nothing here.
    virtual void draw() {}
    /// One step; nothing here.
    virtual void update() {}

    /// The priority of the widget's region (nothing when it has none).
    void setPriority(int priority);
    /// The region's enabled byte; false without a region.
    bool touchEnabled() const;
};

} // namespace qor
