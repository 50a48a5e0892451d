// The button that shows the key bound to one input action and captures a new one. A click
// makes it wait (every other key-binding button of the menu stops waiting); the next
// accepted key pressed becomes the binding and is stored at once. A key another binding of
// the menu holds is swapped with this one's old key. Accepted: 97 to 255 (letters), Space
// and the four arrows; everything else is not taken and the button keeps waiting.
#pragma once

#include <string>

#include "flow/menu/menu_button_element.h"

class RasterFont;
class Sprite;

namespace qor {

/// The four pictures: small while waiting, small, large while waiting, large (the large ones
/// behind named keys).
inline constexpr const char* kKeyBindPictures[4] = {
    "game/data/images/menus/small_button_pre", "game/data/images/menus/small_button_dep",
    "game/data/images/menus/large_button_pre", "game/data/images/menus/large_button_dep"};

/// True for the key codes a binding takes: 97..255, 277 (Space), 291..294 (the arrows).
bool isBindableKey(int code);
/// The name of a named key (Space, Tab, the arrows), or null for one shown as its character.
const char* keyName(int code);
/// The label of a key code: its name, else the code as one character (UTF-8; empty for
/// codes that are no character).
std::string keyLabel(int code);
/// The picture shown: waiting and named pick among the four.
int keyBindPictureIndex(bool waiting, bool named);

class MenuKeyBindElement : public MenuButtonElement {
public:
    /// The button of the record; the key is the binding's setting.
    MenuKeyBindElement(EntityMenu* menu, const MenuKeyBindRecord& record);
    /// Deletes the font and the pictures.
    ~MenuKeyBindElement() override;

    /// The button's update; while waiting, the accepted keys pressed in this step are
    /// taken in rising order (the highest stays bound).
    void update() override;
    /// The button, the picture for the state, the label at the rectangle's centre.
    void draw() override;
    /// Cancels every capture of the menu, then the button's activation, then waits.
    void activate() override;

    /// Takes `code`: the menu's binding that held it gets this one's old key, then this one
    /// holds it and the setting is stored.
    void bind(int code);

    /// 1 while a key is captured.
    int waiting = 0;
    int key = 0;
    std::string actionKey;
    RasterFont* font = nullptr;
    Sprite* pictures[4] = {};
};

} // namespace qor
