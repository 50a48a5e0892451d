// The logical screen: every projection, render rectangle and menu position is laid out
// against 1024 x 768 pixels, y growing downward.
#pragma once

/// Width and height of a screen in pixels.
struct ScreenSize {
    int width;
    int height;
};

/// The logical screen the game draws for.
inline constexpr ScreenSize logicalScreenSize{1024, 768};
