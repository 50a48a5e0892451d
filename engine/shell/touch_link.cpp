// No touch regions exist yet. Forward to TouchRegistry::hover when it lands.
#include "engine/shell/touch_link.h"

void hoverTouchRegions(float x, float y) {}
