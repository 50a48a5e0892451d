// The ammunition number of the player's current weapon, right-aligned at its place; no
// number at all when there is no ammunition.
#pragma once

#include <string>

class RasterFont;

class hudAmmoCounter {
public:
    /// The font `fontName`, right-aligned, at (x, y).
    hudAmmoCounter(const std::string& fontName, int x, int y);
    /// The same with a font of the caller's (owned from now on; may be null).
    hudAmmoCounter(RasterFont* font, int x, int y);
    ~hudAmmoCounter();
    hudAmmoCounter(const hudAmmoCounter&) = delete;
    hudAmmoCounter& operator=(const hudAmmoCounter&) = delete;

    /// text = the decimal digits of value when above 0, else empty.
    void update();
    /// The text in white, 68 pixels wide.
    void draw();

    int value = 0;
    int x = 0;
    int y = 0;
    int width = 68;
    RasterFont* font = nullptr;
    std::string text;

private:
    std::string drawnText;
    std::wstring wide;
};
