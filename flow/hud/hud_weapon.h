// The weapon button: a strip picture of the weapon shown, a small arrow that turns half a
// circle over 20 frames at every switch and shows while a switch would select another
// weapon, and the weapon's translated name. A release on it, the switch-weapon key or the
// mouse wheel switches the player to its next weapon with ammunition.
#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "flow/hud/hud_element.h"

class RasterFont;

inline constexpr int kHudWeaponCount = 6;

/// The atlas row of weapon `index` (weapons 2 and 3 swap rows); -1 outside 0..5.
int weaponStripCell(int index);
/// The strip's source top and bottom for weapon `index`: (15 − cell) × 32 and (16 − cell) × 32.
void weaponStripRows(int index, int& top, int& bottom);
/// The text-store index of the weapon's name.
int weaponNameText(int index);

namespace qor {

class hudWeapon : public hudElement {
public:
    /// Owns both sprites; region priority 1; the font "font_main_white", centred; the names
    /// read once from the text store.
    hudWeapon(Sprite* button, Sprite* arrow);
    /// The same with a font of the caller's (owned from now on; may be null).
    hudWeapon(Sprite* button, Sprite* arrow, RasterFont* font);
    ~hudWeapon() override;

    /// The button at (x, y), the arrow 30 pixels left of it, the touch rectangle 140 × 96
    /// around it.
    void setLayout(int x, int y);
    /// Shows weapon `index`; `next` is what a switch would select. Ignored while the game
    /// context is paused, and for an index outside 0..5.
    void showWeapon(int index, int next);
    /// The switch-weapon key (a code outside 0..320 is never pressed) or the wheel switch.
    void pollSwitchKey();
    /// Switches the player to its next weapon with ammunition; releases the sticks.
    void onTouchUp(float x, float y) override;
    /// The arrow (when a switch would change the weapon), the strip and the name.
    void draw() override;

    Sprite* buttonSprite = nullptr;
    Sprite* arrowSprite = nullptr;
    int shownWeapon = 0;
    int nextWeapon = 0;
    int spinCounter = 0;
    RasterFont* font = nullptr;
    std::vector<std::wstring> weaponNames;
};

} // namespace qor
