// The shared drawing of the HUD's two numbers: white, right-aligned, one line.
#pragma once

#include <string>

class RasterFont;

/// Draws `wide` (its wide form, refreshed from `text` when that changed) with the counters'
/// call: colour white, width `width`, flags 7, scale 1.
void drawCounterText(RasterFont* font, int x, int y, int width, const std::string& text, std::string& wideOf,
                     std::wstring& wide);
