// A picture on a menu screen: a texture drawn as a quad centred on its anchored point, or a
// layered animation drawn with its left edge half its width before that point. In a
// texture's name "%l" stands for the two-letter code of the language setting. Disabling the
// element hides the picture; setVisible alone does not.
#pragma once

#include <string>

#include "flow/menu/menu_element.h"

class Drawable;
struct MenuSpriteRecord;

namespace qor {

/// `image` with its first "%l" replaced by `languageCode` (two letters).
std::string localizedImageName(const std::string& image, const char* languageCode);

class MenuSpriteElement : public MenuElement {
public:
    /// The texture name of a still picture's record in the current language; empty for an
    /// animated one or none.
    static std::string stillPictureName(const MenuSpriteRecord& record);

    /// Makes the picture of `record`; a record without an image makes no picture.
    MenuSpriteElement(EntityMenu* menu, const MenuSpriteRecord& record);
    /// Deletes the picture.
    ~MenuSpriteElement() override;

    /// enabled and the picture's visibility both follow `e`.
    void setEnabled(bool e) override;
    /// The picture's update, then its draw; nothing without a picture.
    void draw() override;

    /// An AESprite for an animated record, else a Sprite; null when there is none.
    Drawable* picture = nullptr;
};

} // namespace qor
