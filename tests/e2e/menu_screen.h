// The menus of the built data.bin as the running game shows them, for tests that drive the
// real program: each menu read with the game's own menu reader, the click point of the button
// that runs an action (the centre of its touch rectangle), and whether a screenshot of the
// window shows a menu's pictures where the game draws them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/png_image.h"
#include "flow/menu/menu_button_element.h"
#include "flow/menu/menu_description.h"

namespace e2e {

/// A capture of the game window: RGB rows, top first.
struct WindowShot {
    int width = 0;
    int height = 0;
    std::string rgb;
    bool ok() const { return width > 0 && rgb.size() >= static_cast<size_t>(width) * height * 3; }
};

struct Point {
    int x = 0;
    int y = 0;
};

/// A picture at the place the game draws it: its sprite position (the textured quad is the
/// padded texture, centred on it), or no place when the picture is not drawn.
struct PlacedPicture {
    std::string image;  ///< texture name without ".png"
    Point at;           ///< the sprite's position
    bool border = true; ///< compare only the picture's edge (a caption covers its middle)
    std::string label;  ///< what it is, for failure messages
};

/// The part of a picture that is drawn opaque, in its own pixels: a button's body inside the
/// transparent margin that makes its image a power of two.
struct PictureBody {
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// Decoded menu pictures of data.bin, by texture name.
class PictureCache {
public:
    /// Null when the member is missing or does not decode.
    const DecodedImage* get(const std::string& image);
    /// The opaque part of that picture (the whole of one without alpha); empty when get is null.
    PictureBody body(const std::string& image);

private:
    struct Entry {
        std::unique_ptr<DecodedImage> image;
        PictureBody body;
    };
    const Entry& entry(const std::string& image);

    std::map<std::string, Entry> images_;
};

/// A picture counts as shown when this share of its sampled pixels matches, and as gone when
/// less than kGoneShare does (the pointer or a blinking element may cover a few).
inline constexpr double kShownShare = 0.9;
inline constexpr double kGoneShare = 0.5;

/// How much of a picture a shot shows: the share of its sampled opaque pixels whose colour
/// the window has there (each channel within a small tolerance); 0 when nothing is sampled.
double shownShare(const WindowShot& shot, PictureCache& pictures, const PlacedPicture& picture);

/// The light pixels (every channel at least 200) a shot has inside a button picture, its
/// edge band aside: a white caption drawn over the picture shows there.
long captionPixels(const WindowShot& shot, PictureCache& pictures, const PlacedPicture& picture);

/// One menu file of data.bin, with the elements a test clicks and looks for.
class PackedMenu {
public:
    /// Reads "game/data/compress/xml_bin/<name>.bin" from the archive at the path
    /// setArchivePath last set; `ok()` is false when it cannot be read.
    explicit PackedMenu(const std::string& name);

    const std::string& name() const { return name_; }
    bool ok() const { return ok_; }
    const MenuDescription& description() const { return description_; }

    /// The centre of the touch rectangle of the first button (plain, expansion, profile,
    /// check box or splash) whose actions include `action` (with that integer or string
    /// argument, when given). Fails the test when there is none.
    Point clickPoint(const std::string& action, std::optional<int> intArg = {},
                     std::optional<std::string> stringArg = {}) const;
    /// The picture of that button, as the game places it (fails the test when there is none).
    PlacedPicture buttonPicture(const std::string& action, std::optional<int> intArg = {},
                                std::optional<std::string> stringArg = {}) const;
    /// The centre of the profile button of slot `slot`.
    Point profilePoint(u32 slot) const;
    /// The touch rectangle of the key binding of the setting `actionKey`.
    qor::MenuTouchRect keyBindRect(const std::string& actionKey) const;
    /// The plain picture with element id `id`, wherever it is drawn once shown.
    PlacedPicture spritePicture(s32 id) const;

    /// The pictures that show this menu: every visible button picture (its edge) and every
    /// visible plain picture that is not animated.
    std::vector<PlacedPicture> look() const;
    /// The touch rectangles of every element a test could mistake for a button picture.
    struct Box {
        int left, top, right, bottom;
    };
    std::vector<Box> occupied() const;

private:
    const MenuButtonRecord* findButton(const std::string& action, const std::optional<int>& intArg,
                                       const std::optional<std::string>& stringArg) const;

    std::string name_;
    MenuDescription description_;
    bool ok_ = false;
};

/// The outcome of one comparison of a shot with a menu.
struct MenuMatch {
    bool shown = false;
    std::string report; ///< what matched and what did not
};

/// True when `shot` shows every picture of `menu` and none of the button pictures of
/// `previous` (when given) that `menu` has nothing over.
MenuMatch matchMenu(const WindowShot& shot, PictureCache& pictures, const PackedMenu& menu, const PackedMenu* previous);

} // namespace e2e
