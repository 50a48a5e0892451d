/*
 * Passes the pointer position unchanged to the touch registry's hover handling.
 */
#include "shell/touch_link.h"

#include "flow/touch/touch_region.h"

void hoverTouchRegions(float x, float y) { TouchRegistry::hover(x, y); }
