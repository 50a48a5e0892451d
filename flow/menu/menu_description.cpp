#include "flow/menu/menu_description.h"

#include <cstring>

#include "engine/assets/reader.h"

namespace {

// Every number of the format is a raw little-endian field, not a big-endian typed value.
s32 readS32(FS::Reader& reader) {
    u8 b[4];
    reader.read(b, 4);
    return static_cast<s32>(u32{b[0]} | (u32{b[1]} << 8) | (u32{b[2]} << 16) | (u32{b[3]} << 24));
}

u32 readU32(FS::Reader& reader) { return static_cast<u32>(readS32(reader)); }

float readF32(FS::Reader& reader) {
    const u32 bits = readU32(reader);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

void readString(FS::Reader& reader, std::string& out) { FS::readString(out, reader); }

// Every field is a multiple of 4 bytes, so in a sound file this never moves.
void align(FS::Reader& reader) { reader.seek((reader.tell() + 3) & ~3u); }

void readLayout(FS::Reader& reader, MenuElementLayout& layout) {
    u8 block[44];
    reader.read(block, sizeof block);
    for (int i = 0; i < 11; ++i) {
        const u8* w = block + 4 * i;
        layout.words[i] = static_cast<s32>(u32{w[0]} | (u32{w[1]} << 8) | (u32{w[2]} << 16) | (u32{w[3]} << 24));
    }
}

void readState(FS::Reader& reader, MenuElementState& state) {
    state.z = readS32(reader);
    state.id = readS32(reader);
    state.enabled = readS32(reader);
    state.visible = readS32(reader);
}

template <class T, class ReadOne>
void readList(FS::Reader& reader, AreaArray<T>& list, u64 minRecordSize, ReadOne readOne) {
    const u32 n = readMenuCount(reader, minRecordSize);
    list.allocate(n);
    for (u32 i = 0; i < n; ++i) readOne(reader, list[i]);
}

void readUpgradeRecord(FS::Reader& reader, MenuUpgradeRecord& r) {
    r.upgradeIndex = readU32(reader);
    readMenuTextRecord(reader, r.text);
}

void readAchievementRecord(FS::Reader& reader, MenuAchievementRecord& r) {
    readString(reader, r.achievementName);
    readMenuSpriteRecord(reader, r.picture);
}

void readDialogPage(FS::Reader& reader, MenuDialogPage& p) {
    readString(reader, p.firstTextKey);
    readString(reader, p.secondTextKey);
    p.composition = readS32(reader);
}

void readCreditsLine(FS::Reader& reader, MenuCreditsLine& l) {
    readString(reader, l.textKey);
    l.fontIndex = readU32(reader);
}

void readCreditsFont(FS::Reader& reader, MenuCreditsFont& f) {
    readString(reader, f.fontName);
    f.lineOffset = readS32(reader);
    f.lineAdvance = readS32(reader);
}

void readTimerRecord(FS::Reader& reader, MenuTimerRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.frameLimit = readU32(reader);
}

void readExpansionRecord(FS::Reader& reader, MenuExpansionRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.selectionId = readS32(reader);
    r.unusedValue = readS32(reader);
    r.offsetX = readS32(reader);
    r.offsetY = readS32(reader);
}

void readKeyBindRecord(FS::Reader& reader, MenuKeyBindRecord& r) {
    readMenuButtonRecord(reader, r.button);
    readString(reader, r.actionKey);
}

void readCheckBoxRecord(FS::Reader& reader, MenuCheckBoxRecord& r) {
    readMenuButtonRecord(reader, r.button);
    readString(reader, r.unusedA);
    readString(reader, r.unusedB);
    readString(reader, r.settingKey);
}

void readProfileRecord(FS::Reader& reader, MenuProfileRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.profileSlot = readU32(reader);
}

void readHighscoreRecord(FS::Reader& reader, MenuHighscoreRecord& r) {
    readMenuTextRecord(reader, r.text);
    r.rowSpacing = readS32(reader);
    r.columnOffset = readS32(reader);
}

} // namespace

float MenuElementLayout::scale() const {
    float f;
    std::memcpy(&f, &words[kLayoutTextScale], sizeof f);
    return f;
}

void MenuElementLayout::setScale(float value) { std::memcpy(&words[kLayoutTextScale], &value, sizeof value); }

u32 readMenuCount(FS::Reader& reader, u64 minRecordSize) {
    const u32 n = readU32(reader);
    if (u64{n} * minRecordSize > reader.remaining()) throw FS::kDataDoesNotExist;
    return n;
}

void readMenuActionList(FS::Reader& reader, MenuActionList& list) {
    readList(reader, list, MenuRecordSize::kAction, [](FS::Reader& r, MenuActionRecord& a) {
        readString(r, a.action);
        readString(r, a.stringArg);
        a.intArg = readS32(r);
        a.conditional = readS32(r);
    });
}

void readMenuSpriteRecord(FS::Reader& reader, MenuSpriteRecord& record) {
    record.id = readU32(reader);
    readString(reader, record.image);
    readLayout(reader, record.layout);
}

void readMenuTextRecord(FS::Reader& reader, MenuTextRecord& record) {
    readString(reader, record.textKey);
    readString(reader, record.fontName);
    readLayout(reader, record.layout);
}

void readMenuButtonRecord(FS::Reader& reader, MenuButtonRecord& record) {
    readMenuSpriteRecord(reader, record.picture);
    readMenuTextRecord(reader, record.caption);
    readMenuActionList(reader, record.actions);
    readState(reader, record.state);
    readString(reader, record.clickSound);
    record.activateOnPress = readU32(reader);
    readString(reader, record.hoverInEffect);
    readString(reader, record.hoverOutEffect);
    readString(reader, record.idleEffect);
}

void readMenuSliderRecord(FS::Reader& reader, MenuSliderRecord& record) {
    readMenuSpriteRecord(reader, record.bar);
    readMenuSpriteRecord(reader, record.knob);
    readMenuTextRecord(reader, record.caption);
    readMenuActionList(reader, record.actions);
    readState(reader, record.state);
}

void readMenuNamedActionList(FS::Reader& reader, MenuNamedActionList& list) {
    readString(reader, list.name);
    readMenuActionList(reader, list.actions);
}

void readMenuDialogRecord(FS::Reader& reader, MenuDialogRecord& record) {
    readList(reader, record.pages, MenuRecordSize::kDialogPage, readDialogPage);
    align(reader);
    readString(reader, record.fontName);
    readString(reader, record.animation);
    record.id = readS32(reader);
    record.z = readS32(reader);
}

void readMenuCreditsRecord(FS::Reader& reader, MenuCreditsRecord& record) {
    readList(reader, record.lines, MenuRecordSize::kCreditsLine, readCreditsLine);
    readList(reader, record.fonts, MenuRecordSize::kCreditsFont, readCreditsFont);
    align(reader);
    record.scrollSpeed = readF32(reader);
}

void readMenuSplashRecord(FS::Reader& reader, MenuSplashRecord& record) {
    readMenuActionList(reader, record.actions);
    readMenuButtonRecord(reader, record.button);
    record.fadeMs = readS32(reader);
    record.showMs = readS32(reader);
}

void MenuDescription::read(FS::Reader& reader) {
    namespace size = MenuRecordSize;
    readString(reader, backgroundImage);
    backgroundZ = readS32(reader);
    backgroundFade = readS32(reader);
    backgroundDuration = readS32(reader);
    readMenuActionList(reader, onShow);
    readMenuActionList(reader, onHide);
    readList(reader, buttons, size::kButton, readMenuButtonRecord);
    align(reader);
    readList(reader, sliders, size::kSlider, readMenuSliderRecord);
    align(reader);
    readMenuNamedActionList(reader, namedActions);
    readList(reader, sprites, size::kSprite, readMenuSpriteRecord);
    align(reader);
    readList(reader, texts, size::kText, readMenuTextRecord);
    align(reader);
    readList(reader, goldTexts, size::kText, readMenuTextRecord);
    align(reader);
    readList(reader, upgradeCosts, size::kUpgrade, readUpgradeRecord);
    readList(reader, achievements, size::kAchievement, readAchievementRecord);
    readList(reader, spareSprites, size::kSprite, readMenuSpriteRecord);
    align(reader);
    readList(reader, dialogs, size::kDialog, readMenuDialogRecord);
    align(reader);
    readList(reader, credits, size::kCredits, readMenuCreditsRecord);
    readList(reader, maps, size::kSprite, readMenuSpriteRecord);
    align(reader);
    readList(reader, upgradeLevels, size::kUpgrade, readUpgradeRecord);
    readList(reader, timers, size::kTimer, readTimerRecord);
    readList(reader, expansions, size::kExpansion, readExpansionRecord);
    align(reader);
    readList(reader, keyBinds, size::kKeyBind, readKeyBindRecord);
    readList(reader, checkBoxes, size::kCheckBox, readCheckBoxRecord);
    readList(reader, profiles, size::kProfile, readProfileRecord);
    readList(reader, splashes, size::kSplash, readMenuSplashRecord);
    align(reader);
    readList(reader, highscores, size::kHighscore, readHighscoreRecord);
    align(reader);
}
