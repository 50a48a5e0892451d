/*
 * Reads packed menus and their pictures from the archive and decides from captures of the window
 * whether a menu is on screen. A PackedMenu parses its file once, in the constructor, and
 * afterwards only answers queries on those records: where to click, which pictures to expect,
 * which areas its elements take up. A PictureCache decodes a picture on first use, and shownShare
 * compares its opaque pixels with a capture at the place the sprite layout gives. matchMenu joins
 * the two: the new menu's pictures must be found and the previous menu's uncovered buttons must be
 * gone. A query that finds nothing records a non-fatal gtest failure and returns an empty result,
 * so the test runs on.
 */
#include "tests/e2e/menu_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "flow/menu/menu_element.h"

namespace e2e {

namespace {

// A channel off by more than this is another colour (the window's pixels are exact copies
// of the pictures, drawn 1:1; the margin only absorbs blending at the edges).
constexpr int kTolerance = 40;
// Pixels of a button picture's edge band that are sampled: its caption never reaches them.
constexpr int kBorderBand = 4;

const char* const kMenuFolder = "game/data/compress/xml_bin/";

bool hasWord(const std::string& image, const char* word) { return image.find(word) != std::string::npos; }

// The drawn quad of a picture: its padded texture centred on the sprite position.
PackedMenu::Box imageBox(const DecodedImage& image, Point at) {
    // The centring uses the padded texture size, while the box ends at the image's own size. A 200
    // pixel wide image in a 256 wide texture at x = 512 starts at 512 - 128 = 384 and ends at 584,
    // not 640.
    const int left = at.x - image.textureWidth / 2;
    const int top = at.y - image.textureHeight / 2;
    return {left, top, left + image.width, top + image.height};
}

// The opaque part of a decoded picture (the whole of one without alpha).
PictureBody opaqueBounds(const DecodedImage& image) {
    if (image.bitsPerPixel != 32) return {0, 0, image.width, image.height};
    // Starts inside out, so the first opaque pixel sets all four sides. Right and bottom are
    // exclusive, hence the + 1 below.
    PictureBody b{image.width, image.height, 0, 0};
    for (int j = 0; j < image.height; ++j) {
        for (int i = 0; i < image.width; ++i) {
            // Rows are textureWidth pixels apart, not width; stepping by width would shear the
            // picture whenever it is padded.
            if (image.pixels[(static_cast<size_t>(j) * image.textureWidth + i) * 4 + 3] != 255) continue;
            b.left = std::min(b.left, i);
            b.top = std::min(b.top, j);
            b.right = std::max(b.right, i + 1);
            b.bottom = std::max(b.bottom, j + 1);
        }
    }
    // Without a single fully opaque pixel the box is still inside out; an empty body is returned
    // instead, and loops over it sample nothing.
    return b.left < b.right ? b : PictureBody{};
}

// Boxes are half open, so neighbours that only touch do not intersect: one ending at x = 10 and
// one starting at x = 10 are apart.
bool intersects(const PackedMenu::Box& a, const PackedMenu::Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

Point centreOf(const qor::MenuTouchRect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// The sprite position of a (not animated) picture record.
Point spriteAt(const MenuSpriteRecord& r) {
    const s32* w = r.layout.words;
    return {qor::anchoredX(w[kLayoutSpriteX], w[kLayoutHorizontalAnchor]),
            qor::anchoredY(w[kLayoutSpriteY], w[kLayoutVerticalAnchor])};
}

// An argument that is not given matches any value, which is why these are optionals and not a
// default such as 0: an integer argument of 0 is a real condition. With "SetLanguage" and 2, a
// button running "SetLanguage" with 1 is passed over. Name and arguments must match within one and
// the same action.
bool runs(const MenuActionList& actions, const std::string& action, const std::optional<int>& intArg,
          const std::optional<std::string>& stringArg) {
    for (u32 i = 0; i < actions.count(); ++i)
        if (actions[i].action == action && (!intArg || actions[i].intArg == *intArg) &&
            (!stringArg || actions[i].stringArg == *stringArg))
            return true;
    return false;
}

std::string describe(Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

} // namespace

// Finds or loads one picture. Entries are never erased and a std::map keeps its nodes in place, so
// the returned reference, and the image pointer that get hands out, stay valid for the life of the
// cache while other pictures are added.
const PictureCache::Entry& PictureCache::entry(const std::string& image) {
    auto found = images_.find(image);
    if (found == images_.end()) {
        Entry e;
        u32 size = 0;
        std::unique_ptr<u8[]> bytes(readArchiveFile(image + ".png", size));
        if (bytes) {
            e.image = std::make_unique<DecodedImage>();
            if (decodePngImage(bytes.get(), size, *e.image)) e.body = opaqueBounds(*e.image);
            else e.image.reset();
        }
        // A failed load is stored too, with a null image and an empty body, so polling for the
        // same picture does not go back to the archive each time.
        found = images_.emplace(image, std::move(e)).first;
    }
    return found->second;
}

const DecodedImage* PictureCache::get(const std::string& image) { return entry(image).image.get(); }

PictureBody PictureCache::body(const std::string& image) { return entry(image).body; }

double shownShare(const WindowShot& shot, PictureCache& pictures, const PlacedPicture& picture) {
    const DecodedImage* image = pictures.get(picture.image);
    if (!image || !shot.ok() || (image->bitsPerPixel != 24 && image->bitsPerPixel != 32)) return 0.0;
    const int bytes = image->bitsPerPixel / 8;
    const PackedMenu::Box box = imageBox(*image, picture.at);
    const PictureBody body = pictures.body(picture.image);
    // Edge pixels are taken on every fourth diagonal, which spreads samples along horizontal and
    // vertical sides alike; a whole picture is taken at every third column of every third row. An
    // opaque 200 x 50 body has 1936 pixels in its 4 pixel band, of which 484 are sampled.
    const int step = picture.border ? 4 : 3;
    long sampled = 0;
    long matched = 0;
    for (int j = body.top; j < body.bottom; ++j) {
        for (int i = body.left; i < body.right; ++i) {
            const bool edge = i < body.left + kBorderBand || j < body.top + kBorderBand ||
                              i >= body.right - kBorderBand || j >= body.bottom - kBorderBand;
            if (picture.border ? !edge || (i + j) % step != 0 : (i % step != 0 || j % step != 0)) continue;
            const u8* p = &image->pixels[(static_cast<size_t>(j) * image->textureWidth + i) * bytes];
            // A translucent pixel is blended with whatever lies behind it, so its colour in the
            // window cannot be predicted.
            if (bytes == 4 && p[3] != 255) continue;
            const int x = box.left + i;
            const int y = box.top + j;
            // Pixels beyond the window are left out of the count and do not lower the share; a
            // picture wholly outside samples nothing and gives 0.
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const auto* q =
                reinterpret_cast<const unsigned char*>(&shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3]);
            ++sampled;
            // All three channels must agree: for a picture value of 200, a window value of 160
            // still matches and 159 does not.
            if (std::abs(q[0] - p[0]) <= kTolerance && std::abs(q[1] - p[1]) <= kTolerance &&
                std::abs(q[2] - p[2]) <= kTolerance)
                ++matched;
        }
    }
    return sampled ? static_cast<double>(matched) / static_cast<double>(sampled) : 0.0;
}

long captionPixels(const WindowShot& shot, PictureCache& pictures, const PlacedPicture& picture) {
    const DecodedImage* image = pictures.get(picture.image);
    if (!image || !shot.ok()) return 0;
    const PackedMenu::Box drawn = imageBox(*image, picture.at);
    const PictureBody body = pictures.body(picture.image);
    const PackedMenu::Box box{drawn.left + body.left, drawn.top + body.top, drawn.left + body.right,
                              drawn.top + body.bottom};
    long light = 0;
    // Clamping to the window keeps the index inside the capture for a button that is partly off
    // screen. Light pixels of the picture itself count as well, so the result only means something
    // against a threshold.
    for (int y = std::max(0, box.top + kBorderBand); y < std::min(shot.height, box.bottom - kBorderBand); ++y) {
        for (int x = std::max(0, box.left + kBorderBand); x < std::min(shot.width, box.right - kBorderBand); ++x) {
            const auto* q =
                reinterpret_cast<const unsigned char*>(&shot.rgb[(static_cast<size_t>(y) * shot.width + x) * 3]);
            if (q[0] >= 200 && q[1] >= 200 && q[2] >= 200) ++light;
        }
    }
    return light;
}

PackedMenu::PackedMenu(const std::string& name) : name_(name) {
    u32 size = 0;
    // Probes for the member first, so a missing menu leaves ok_ false without a reader being
    // opened on it.
    std::unique_ptr<u8[]> probe(readArchiveFile(kMenuFolder + name + ".bin", size));
    if (!probe) return;
    FS::ReaderFile reader((kMenuFolder + name + ".bin").c_str());
    try {
        // The reader reports bad data by throwing a string literal; only that type is caught.
        // After a throw the description may be partly filled, so ok() has to be checked before its
        // records are relied on.
        description_.read(reader);
        ok_ = true;
    } catch (const char*) {
        ok_ = false;
    }
}

// Searches the element kinds in a fixed order, so when several buttons run the same action the
// first plain button wins over an expansion, profile, check box or splash. The pointer refers into
// description_ and lives as long as this menu.
const MenuButtonRecord* PackedMenu::findButton(const std::string& action, const std::optional<int>& intArg,
                                               const std::optional<std::string>& stringArg) const {
    const MenuDescription& d = description_;
    auto test = [&](const MenuButtonRecord& b) { return runs(b.actions, action, intArg, stringArg); };
    for (u32 i = 0; i < d.buttons.count(); ++i)
        if (test(d.buttons[i])) return &d.buttons[i];
    for (u32 i = 0; i < d.expansions.count(); ++i)
        if (test(d.expansions[i].button)) return &d.expansions[i].button;
    for (u32 i = 0; i < d.profiles.count(); ++i)
        if (test(d.profiles[i].button)) return &d.profiles[i].button;
    for (u32 i = 0; i < d.checkBoxes.count(); ++i)
        if (test(d.checkBoxes[i].button)) return &d.checkBoxes[i].button;
    for (u32 i = 0; i < d.splashes.count(); ++i)
        if (test(d.splashes[i].button)) return &d.splashes[i].button;
    ADD_FAILURE() << name_ << " has no button that runs " << action << (intArg ? " " + std::to_string(*intArg) : "")
                  << (stringArg ? " " + *stringArg : "");
    return nullptr;
}

Point PackedMenu::clickPoint(const std::string& action, std::optional<int> intArg,
                             std::optional<std::string> stringArg) const {
    const MenuButtonRecord* b = findButton(action, intArg, stringArg);
    // With no such button the point is (0, 0), the window's corner; the failure recorded by
    // findButton is what tells this apart from a real position.
    return b ? centreOf(qor::buttonTouchRect(b->picture)) : Point{};
}

PlacedPicture PackedMenu::buttonPicture(const std::string& action, std::optional<int> intArg,
                                        std::optional<std::string> stringArg) const {
    const MenuButtonRecord* b = findButton(action, intArg, stringArg);
    if (!b) return {};
    return {b->picture.image, spriteAt(b->picture), true, "button " + b->caption.textKey};
}

Point PackedMenu::profilePoint(u32 slot) const {
    for (u32 i = 0; i < description_.profiles.count(); ++i)
        if (description_.profiles[i].profileSlot == slot)
            return centreOf(qor::buttonTouchRect(description_.profiles[i].button.picture));
    ADD_FAILURE() << name_ << " has no profile button of slot " << slot;
    return {};
}

qor::MenuTouchRect PackedMenu::keyBindRect(const std::string& actionKey) const {
    for (u32 i = 0; i < description_.keyBinds.count(); ++i)
        if (description_.keyBinds[i].actionKey == actionKey)
            return qor::buttonTouchRect(description_.keyBinds[i].button.picture);
    ADD_FAILURE() << name_ << " has no key binding of " << actionKey;
    return {};
}

// Visibility is not looked at, so a marker that is hidden at first can be asked for and then
// compared with a capture. The border flag is false because no caption covers a plain picture, and
// shownShare then samples its whole body.
PlacedPicture PackedMenu::spritePicture(s32 id) const {
    for (u32 i = 0; i < description_.sprites.count(); ++i) {
        const MenuSpriteRecord& s = description_.sprites[i];
        if (static_cast<s32>(s.id) == id) return {s.image, spriteAt(s), false, "picture " + std::to_string(id)};
    }
    ADD_FAILURE() << name_ << " has no picture of id " << id;
    return {};
}

// Check boxes, splashes, key bindings and sliders are not listed, so matchMenu does not wait for
// them. The list can be empty for a menu with no such picture.
std::vector<PlacedPicture> PackedMenu::look() const {
    std::vector<PlacedPicture> out;
    const MenuDescription& d = description_;
    auto button = [&](const MenuButtonRecord& b) {
        const MenuSpriteRecord& p = b.picture;
        // A button draws its picture while enabled; animated pictures play and are not sampled.
        if (p.image.empty() || b.state.enabled == 0 || p.layout.words[kLayoutSpriteAnimated] != 0 ||
            hasWord(p.image, "%l"))
            return;
        out.push_back({p.image, spriteAt(p), true, "button " + b.caption.textKey + " at " + describe(spriteAt(p))});
    };
    for (u32 i = 0; i < d.buttons.count(); ++i) button(d.buttons[i]);
    for (u32 i = 0; i < d.expansions.count(); ++i) button(d.expansions[i].button);
    for (u32 i = 0; i < d.profiles.count(); ++i) button(d.profiles[i].button);
    for (u32 i = 0; i < d.sprites.count(); ++i) {
        const MenuSpriteRecord& s = d.sprites[i];
        if (s.image.empty() || s.layout.words[kLayoutVisible] == 0 || s.layout.words[kLayoutSpriteAnimated] != 0 ||
            hasWord(s.image, "%l"))
            continue;
        out.push_back({s.image, spriteAt(s), false, "picture " + s.image + " at " + describe(spriteAt(s))});
    }
    return out;
}

// Unlike look, this takes hidden and animated elements too, since anything that may be drawn there
// could hide or replace an old button. A touch rectangle at (100, 200) of 300 x 40 becomes 36 to
// 464 across and 168 to 272 down.
std::vector<PackedMenu::Box> PackedMenu::occupied() const {
    // A touch rectangle widened by what its element may draw beyond it (the padded
    // pictures of key bindings and check boxes).
    constexpr int kMarginX = 64;
    constexpr int kMarginY = 32;
    std::vector<Box> out;
    auto add = [&](const MenuSpriteRecord& p) {
        const qor::MenuTouchRect r = qor::buttonTouchRect(p);
        out.push_back({r.x - kMarginX, r.y - kMarginY, r.x + r.w + kMarginX, r.y + r.h + kMarginY});
    };
    const MenuDescription& d = description_;
    for (u32 i = 0; i < d.buttons.count(); ++i) add(d.buttons[i].picture);
    for (u32 i = 0; i < d.expansions.count(); ++i) add(d.expansions[i].button.picture);
    for (u32 i = 0; i < d.profiles.count(); ++i) add(d.profiles[i].button.picture);
    for (u32 i = 0; i < d.keyBinds.count(); ++i) add(d.keyBinds[i].button.picture);
    for (u32 i = 0; i < d.checkBoxes.count(); ++i) add(d.checkBoxes[i].button.picture);
    for (u32 i = 0; i < d.sliders.count(); ++i) {
        const s32* w = d.sliders[i].bar.layout.words;
        // A slider's box is built straight from the layout words, without anchoring, and reaches
        // 32 pixels above and below the bar's y position.
        out.push_back({w[kLayoutSpriteX] - kMarginX, w[kLayoutSpriteY] - kMarginY,
                       w[kLayoutSpriteX] + w[kLayoutSpriteWidth] + kMarginX, w[kLayoutSpriteY] + kMarginY});
    }
    for (u32 i = 0; i < d.sprites.count(); ++i) add(d.sprites[i]);
    return out;
}

MenuMatch matchMenu(const WindowShot& shot, PictureCache& pictures, const PackedMenu& menu,
                    const PackedMenu* previous) {
    MenuMatch m;
    std::ostringstream report;
    bool all = true;
    std::vector<PackedMenu::Box> covered = menu.occupied();
    report << menu.name() << ":";
    for (const PlacedPicture& p : menu.look()) {
        const double share = shownShare(shot, pictures, p);
        if (share < kShownShare) {
            all = false;
            report << "\n  missing " << p.label << " (" << share << " matches)";
        }
        // The picture's drawn box is added even when it did not match, because the padded quad may
        // reach past the widened touch rectangle.
        if (const DecodedImage* image = pictures.get(p.image)) covered.push_back(imageBox(*image, p.at));
    }
    // When a menu is opened again over itself its own buttons are expected to remain, so the check
    // for leftovers is skipped; the caller needs another sign that the change took place.
    if (previous && previous->name() != menu.name()) {
        for (const PlacedPicture& p : previous->look()) {
            const DecodedImage* image = pictures.get(p.image);
            if (!image || !p.border) continue;
            const PackedMenu::Box box = imageBox(*image, p.at);
            // Under an element of the new menu the old button's pixels prove nothing either way,
            // so only buttons in free areas are judged.
            if (std::any_of(covered.begin(), covered.end(),
                            [&](const PackedMenu::Box& c) { return intersects(box, c); }))
                continue;
            const double share = shownShare(shot, pictures, p);
            // The two limits differ on purpose of the comparison: a share of 0.6 is too low for a
            // new picture to count as shown, yet too high for an old one to count as gone.
            if (share >= kGoneShare) {
                all = false;
                report << "\n  still shown from " << previous->name() << ": " << p.label << " (" << share << ")";
            }
        }
    }
    // The capture is checked here as well, because a menu with an empty look would otherwise pass
    // on a failed capture.
    m.shown = all && shot.ok();
    if (!shot.ok()) report << " no capture of the window";
    if (m.shown) report << " shown";
    m.report = report.str();
    return m;
}

} // namespace e2e
