// The player's money, right-aligned at its place; the game context hands it the money
// whenever it differs from the number shown, running or paused.
#pragma once

#include <string>

class RasterFont;

class hudMoneyCounter {
public:
    /// The font `fontName`, right-aligned, at (x, y).
    hudMoneyCounter(const std::string& fontName, int x, int y);
    /// The same with a font of the caller's (owned from now on; may be null).
    hudMoneyCounter(RasterFont* font, int x, int y);
    ~hudMoneyCounter();
    hudMoneyCounter(const hudMoneyCounter&) = delete;
    hudMoneyCounter& operator=(const hudMoneyCounter&) = delete;

    /// shown = target; text = its decimal digits (0 shows "0").
    void update();
    /// The text in white, 68 pixels wide.
    void draw();

    int shown = 0;
    int target = 0;
    int x = 0;
    int y = 0;
    int width = 68;
    RasterFont* font = nullptr;
    std::string text;

private:
    std::string drawnText;
    std::wstring wide;
};
