// The shell's one call into the touch regions: every mouse move drives their hover state.
#pragma once

/// The pointer moved to (x, y) in screen pixels (y already corrected).
void hoverTouchRegions(float x, float y);
