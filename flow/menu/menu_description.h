// The compiled menu file in memory. Every menu screen is one file
// "game/data/compress/xml_bin/<menu>.bin": the background picture, the action lists run when
// the menu is shown and hidden, and one list of element records per element kind. All
// numbers are little-endian raw fields; strings are aligned string records. The same record
// structs serve the reader here and the writer in tools/formats.
//
// The format has no magic or checksum. Reading checks every count against the bytes left
// (each record takes at least a known number of bytes) before it allocates, so a damaged
// count fails with the reader's "Data does not exist" instead of a huge allocation.
#pragma once

#include <string>

#include "engine/core/area_array.h"
#include "engine/core/types.h"

namespace FS {
class Reader;
}

/// One named action of a list: looked up by name in the menu's action table.
struct MenuActionRecord {
    std::string action;
    std::string stringArg;
    s32 intArg = 0;
    /// Non-zero: skipped when the previous action of the same list returned below 1.
    s32 conditional = 0;
};

using MenuActionList = AreaArray<MenuActionRecord>;

/// A name and an action list (the file carries one; nothing uses it).
struct MenuNamedActionList {
    std::string name;
    MenuActionList actions;
};

/// Index of each word of the 11-word layout block. Sprite and text records read the words
/// differently; the names give both readings.
enum MenuLayoutWord : int {
    kLayoutSpriteAnimated = 0, ///< sprite: 1 = the image is an animation file
    kLayoutSpriteX = 1,
    kLayoutSpriteY = 2,
    kLayoutZ = 3, ///< both: depth
    kLayoutSpriteWidth = 4,
    kLayoutSpriteHeight = 5,
    kLayoutTextX = 0,
    kLayoutTextY = 1,
    kLayoutTextWrapWidth = 2,
    kLayoutTextScale = 4, ///< an f32, not an integer
    kLayoutTextAlign = 6,
    kLayoutTextId = 7,
    kLayoutVisible = 8,          ///< both: non-zero = shown at start
    kLayoutVerticalAnchor = 9,   ///< both: 3 top, 4 centre, 5 bottom
    kLayoutHorizontalAnchor = 10 ///< both: 0 left, 1 right, 2 centre
};

/// The fixed 44-byte placement block of sprite and text records.
struct MenuElementLayout {
    s32 words[11] = {};

    /// Word 4 read as the f32 it holds in a text record.
    float scale() const;
    /// Stores `value`'s bits in word 4.
    void setScale(float value);
};

/// The start state of a button or slider.
struct MenuElementState {
    s32 z = 0;
    s32 id = 0;
    s32 enabled = 0;
    s32 visible = 0;
};

struct MenuSpriteRecord {
    u32 id = 0;
    /// A texture name ("%l" stands for the language code) or an animation file path.
    std::string image;
    MenuElementLayout layout;
};

struct MenuTextRecord {
    std::string textKey;
    std::string fontName;
    MenuElementLayout layout;
};

struct MenuButtonRecord {
    MenuSpriteRecord picture; ///< no picture when its image is empty
    MenuTextRecord caption;   ///< no caption when its text key is empty
    MenuActionList actions;
    MenuElementState state;
    std::string clickSound;
    u32 activateOnPress = 0;
    std::string hoverInEffect;
    std::string hoverOutEffect;
    std::string idleEffect;
};

struct MenuSliderRecord {
    MenuSpriteRecord bar;
    MenuSpriteRecord knob;
    MenuTextRecord caption;
    MenuActionList actions;
    MenuElementState state;
};

struct MenuUpgradeRecord {
    u32 upgradeIndex = 0;
    MenuTextRecord text;
};

struct MenuAchievementRecord {
    std::string achievementName;
    MenuSpriteRecord picture;
};

struct MenuDialogPage {
    std::string firstTextKey;
    std::string secondTextKey;
    s32 composition = 0;
};

struct MenuDialogRecord {
    AreaArray<MenuDialogPage> pages;
    std::string fontName;
    std::string animation;
    s32 id = 0;
    s32 z = 0;
};

struct MenuCreditsLine {
    std::string textKey;
    u32 fontIndex = 0;
};

struct MenuCreditsFont {
    std::string fontName;
    s32 lineOffset = 0;
    s32 lineAdvance = 0;
};

struct MenuCreditsRecord {
    AreaArray<MenuCreditsLine> lines;
    AreaArray<MenuCreditsFont> fonts;
    float scrollSpeed = 0.0f;
};

struct MenuTimerRecord {
    MenuButtonRecord button;
    u32 frameLimit = 0;
};

struct MenuExpansionRecord {
    MenuButtonRecord button;
    s32 selectionId = 0;
    s32 unusedValue = 0;
    s32 offsetX = 0;
    s32 offsetY = 0;
};

struct MenuKeyBindRecord {
    MenuButtonRecord button;
    std::string actionKey;
};

struct MenuCheckBoxRecord {
    MenuButtonRecord button;
    std::string unusedA;
    std::string unusedB;
    std::string settingKey;
};

struct MenuProfileRecord {
    MenuButtonRecord button;
    u32 profileSlot = 0;
};

struct MenuSplashRecord {
    MenuActionList actions; ///< present in the file, never run
    MenuButtonRecord button;
    s32 fadeMs = 0;
    s32 showMs = 0;
};

struct MenuHighscoreRecord {
    MenuTextRecord text;
    s32 rowSpacing = 0;
    s32 columnOffset = 0;
};

/// The whole menu file, fields in file order.
class MenuDescription {
public:
    /// Reads the whole file from the reader's position, replacing every field. Throws the
    /// reader's texts (const char*) on data that ends early, a zero-length string or a count
    /// that the bytes left cannot hold; the fields are then partly read and must be dropped.
    void read(FS::Reader& reader);

    std::string backgroundImage; ///< empty: no background
    s32 backgroundZ = 0;
    s32 backgroundFade = 0;     ///< drawn frames
    s32 backgroundDuration = 0; ///< drawn frames; 0 = always opaque
    MenuActionList onShow;
    MenuActionList onHide;
    AreaArray<MenuButtonRecord> buttons;
    AreaArray<MenuSliderRecord> sliders;
    MenuNamedActionList namedActions;
    AreaArray<MenuSpriteRecord> sprites;
    AreaArray<MenuTextRecord> texts;
    AreaArray<MenuTextRecord> goldTexts;
    AreaArray<MenuUpgradeRecord> upgradeCosts;
    AreaArray<MenuAchievementRecord> achievements;
    AreaArray<MenuSpriteRecord> spareSprites;
    AreaArray<MenuDialogRecord> dialogs;
    AreaArray<MenuCreditsRecord> credits;
    AreaArray<MenuSpriteRecord> maps;
    AreaArray<MenuUpgradeRecord> upgradeLevels;
    AreaArray<MenuTimerRecord> timers;
    AreaArray<MenuExpansionRecord> expansions;
    AreaArray<MenuKeyBindRecord> keyBinds;
    AreaArray<MenuCheckBoxRecord> checkBoxes;
    AreaArray<MenuProfileRecord> profiles;
    AreaArray<MenuSplashRecord> splashes;
    AreaArray<MenuHighscoreRecord> highscores;
};

/// The fewest bytes each record can take on disk (every string at least 8, every list at
/// least its count); counts are checked against them.
namespace MenuRecordSize {
inline constexpr u64 kString = 8;
inline constexpr u64 kLayout = 44;
inline constexpr u64 kState = 16;
inline constexpr u64 kAction = 2 * kString + 8;
inline constexpr u64 kSprite = 4 + kString + kLayout;
inline constexpr u64 kText = 2 * kString + kLayout;
inline constexpr u64 kButton = kSprite + kText + 4 + kState + kString + 4 + 3 * kString;
inline constexpr u64 kSlider = 2 * kSprite + kText + 4 + kState;
inline constexpr u64 kUpgrade = 4 + kText;
inline constexpr u64 kAchievement = kString + kSprite;
inline constexpr u64 kDialogPage = 2 * kString + 4;
inline constexpr u64 kDialog = 4 + 2 * kString + 8;
inline constexpr u64 kCreditsLine = kString + 4;
inline constexpr u64 kCreditsFont = kString + 8;
inline constexpr u64 kCredits = 4 + 4 + 4;
inline constexpr u64 kTimer = kButton + 4;
inline constexpr u64 kExpansion = kButton + 16;
inline constexpr u64 kKeyBind = kButton + kString;
inline constexpr u64 kCheckBox = kButton + 3 * kString;
inline constexpr u64 kProfile = kButton + 4;
inline constexpr u64 kSplash = 4 + kButton + 8;
inline constexpr u64 kHighscore = kText + 8;
} // namespace MenuRecordSize

/// A list of action records: count, then per record two strings and the two ints.
void readMenuActionList(FS::Reader& reader, MenuActionList& list);
void readMenuSpriteRecord(FS::Reader& reader, MenuSpriteRecord& record);
void readMenuTextRecord(FS::Reader& reader, MenuTextRecord& record);
void readMenuButtonRecord(FS::Reader& reader, MenuButtonRecord& record);
void readMenuSliderRecord(FS::Reader& reader, MenuSliderRecord& record);
void readMenuNamedActionList(FS::Reader& reader, MenuNamedActionList& list);
/// The page list, the alignment step, then the font, animation, id and z.
void readMenuDialogRecord(FS::Reader& reader, MenuDialogRecord& record);
/// The line list, the font list, the alignment step, then the scroll speed.
void readMenuCreditsRecord(FS::Reader& reader, MenuCreditsRecord& record);
void readMenuSplashRecord(FS::Reader& reader, MenuSplashRecord& record);
