// The base of the HUD's two numbers (money, ammunition): a font of its own, right-aligned at
// its place, and the text drawn white on one line; what the text says is the counter's own.
#pragma once

#include <string>

class RasterFont;

class hudCounter {
public:
    /// The font `fontName`, right-aligned, at (x, y).
    hudCounter(const std::string& fontName, int x, int y);
    /// The same with a font of the caller's (owned from now on; may be null).
    hudCounter(RasterFont* font, int x, int y);
    ~hudCounter();
    hudCounter(const hudCounter&) = delete;
    hudCounter& operator=(const hudCounter&) = delete;

    /// The text in white, `width` pixels wide (its wide form refreshed when the text changed).
    void draw();

    int x = 0;
    int y = 0;
    int width = 68;
    RasterFont* font = nullptr;
    std::string text;

private:
    std::string drawnText;
    std::wstring wide;
};
