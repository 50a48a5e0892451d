/*
 * Holds the key and pointer tables and turns SFML 2.5 key values into the codes that index them;
 * the -1 for an unmapped key can go straight to pressKey or releaseKey, which refuse it.
 */
#include "engine/platform/input.h"

#include <algorithm>
#include <iterator>

bool keysDown[kKeyCount] = {};
bool keysPressed[kKeyCount] = {};
float mousePosition[3] = {};
int mouseWheelMoved = 0;

namespace {
// SFML 2.5 sf::Keyboard::Key values of the ranges that map one to one.
constexpr int kSfmlA = 0, kSfmlZ = 25;
constexpr int kSfmlNum0 = 26, kSfmlNum9 = 35;
constexpr int kSfmlEscape = 36, kSfmlPause = 100;
} // namespace

int legacyKeyCode(int sfmlKey) {
    if (sfmlKey >= kSfmlA && sfmlKey <= kSfmlZ) return 'a' + (sfmlKey - kSfmlA);
    if (sfmlKey >= kSfmlNum0 && sfmlKey <= kSfmlNum9) return '0' + (sfmlKey - kSfmlNum0);
    // Escape, 36, becomes 256 and Pause, 100, becomes 320, the last index.
    if (sfmlKey >= kSfmlEscape && sfmlKey <= kSfmlPause) return sfmlKey + 220;
    return -1;
}

bool pressKey(int code) {
    if (!isKeyCode(code)) return false;
    // Must come before keysDown is set, or a first press would look like a repeat.
    if (!keysDown[code]) keysPressed[code] = true;
    keysDown[code] = true;
    return true;
}

bool releaseKey(int code) {
    if (!isKeyCode(code)) return false;
    // keysPressed is left alone, so a tap shorter than one step still shows.
    keysDown[code] = false;
    return true;
}

void clearKeys() {
    std::fill(std::begin(keysDown), std::end(keysDown), false);
    std::fill(std::begin(keysPressed), std::end(keysPressed), false);
}
