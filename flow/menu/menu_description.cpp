/*
 * Fills the menu structs from a byte stream in which position alone tells one field from the next.
 * Small readers for strings, layouts and states are combined into element records, and readList
 * repeats a record reader for each list, also for lists nested inside records. All of them advance
 * the same reader, so the order of the calls is the file format. Errors thrown by the reader pass
 * through unhandled and end the whole read.
 */
#include "flow/menu/menu_description.h"

#include <cstring>

#include "engine/assets/reader.h"

namespace {

// Every number of the format is a raw little-endian field, not a big-endian typed value.
using FS::readRawS32;
using FS::readRawU32;

// Swaps the arguments so that strings are read reader first, like the other helpers here.
void readString(FS::Reader& reader, std::string& out) { FS::readString(out, reader); }

// Takes the block in one read and decodes every word as an integer, whatever its meaning. Word 4
// comes from bytes 16 to 19; in a text record it keeps the bits of a float, which scale()
// recovers.
void readLayout(FS::Reader& reader, MenuElementLayout& layout) {
    u8 block[44];
    reader.read(block, sizeof block);
    for (int i = 0; i < 11; ++i) layout.words[i] = FS::loadS32LE(block + 4 * i);
}

void readState(FS::Reader& reader, MenuElementState& state) {
    state.z = readRawS32(reader);
    state.id = readRawS32(reader);
    state.enabled = readRawS32(reader);
    state.visible = readRawS32(reader);
}

// Reads a count, then that many records in place. The count is checked before allocating: a
// credits line takes at least 12 bytes, so 11 lines cannot fit in 120 remaining bytes. A minimum
// set too high would reject good files, and one set too low weakens the check. A count of zero
// reads no records.
template <class T, class ReadOne>
void readList(FS::Reader& reader, AreaArray<T>& list, u64 minRecordSize, ReadOne readOne) {
    const u32 n = FS::readCount(reader, minRecordSize);
    list.allocate(n);
    for (u32 i = 0; i < n; ++i) readOne(reader, list[i]);
}

// Serves both the upgrade costs and the upgrade levels, so a change here affects two lists of the
// file.
void readUpgradeRecord(FS::Reader& reader, MenuUpgradeRecord& r) {
    r.upgradeIndex = readRawU32(reader);
    readMenuTextRecord(reader, r.text);
}

void readAchievementRecord(FS::Reader& reader, MenuAchievementRecord& r) {
    readString(reader, r.achievementName);
    readMenuSpriteRecord(reader, r.picture);
}

void readDialogPage(FS::Reader& reader, MenuDialogPage& p) {
    readString(reader, p.firstTextKey);
    readString(reader, p.secondTextKey);
    p.composition = readRawS32(reader);
}

void readCreditsLine(FS::Reader& reader, MenuCreditsLine& l) {
    readString(reader, l.textKey);
    l.fontIndex = readRawU32(reader);
}

void readCreditsFont(FS::Reader& reader, MenuCreditsFont& f) {
    readString(reader, f.fontName);
    f.lineOffset = readRawS32(reader);
    f.lineAdvance = readRawS32(reader);
}

// Like the other records built on a button, this reads the complete button first. Its strings and
// action list vary in length, so the fields after it have no fixed offset and can only be reached
// by reading through the button.
void readTimerRecord(FS::Reader& reader, MenuTimerRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.frameLimit = readRawU32(reader);
}

// The four integers after the button are the 16 bytes that kExpansion adds to kButton. The unused
// one must still be read, or both offsets would be taken from the wrong place.
void readExpansionRecord(FS::Reader& reader, MenuExpansionRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.selectionId = readRawS32(reader);
    r.unusedValue = readRawS32(reader);
    r.offsetX = readRawS32(reader);
    r.offsetY = readRawS32(reader);
}

void readKeyBindRecord(FS::Reader& reader, MenuKeyBindRecord& r) {
    readMenuButtonRecord(reader, r.button);
    readString(reader, r.actionKey);
}

// The two unused strings are read to get past them to the setting key.
void readCheckBoxRecord(FS::Reader& reader, MenuCheckBoxRecord& r) {
    readMenuButtonRecord(reader, r.button);
    readString(reader, r.unusedA);
    readString(reader, r.unusedB);
    readString(reader, r.settingKey);
}

void readProfileRecord(FS::Reader& reader, MenuProfileRecord& r) {
    readMenuButtonRecord(reader, r.button);
    r.profileSlot = readRawU32(reader);
}

void readHighscoreRecord(FS::Reader& reader, MenuHighscoreRecord& r) {
    readMenuTextRecord(reader, r.text);
    r.rowSpacing = readRawS32(reader);
    r.columnOffset = readRawS32(reader);
}

} // namespace

// Copies the bits instead of converting the number: a scale of 1.0 is stored as the integer
// 1065353216, and a cast would return about a billion.
float MenuElementLayout::scale() const {
    float f;
    std::memcpy(&f, &words[kLayoutTextScale], sizeof f);
    return f;
}

void MenuElementLayout::setScale(float value) { std::memcpy(&words[kLayoutTextScale], &value, sizeof value); }

// The smallest action is two strings of 8 bytes and two integers, 24 bytes in all. An element
// without actions still stores the count.
void readMenuActionList(FS::Reader& reader, MenuActionList& list) {
    readList(reader, list, MenuRecordSize::kAction, [](FS::Reader& r, MenuActionRecord& a) {
        readString(r, a.action);
        readString(r, a.stringArg);
        a.intArg = readRawS32(r);
        a.conditional = readRawS32(r);
    });
}

void readMenuSpriteRecord(FS::Reader& reader, MenuSpriteRecord& record) {
    record.id = readRawU32(reader);
    readString(reader, record.image);
    readLayout(reader, record.layout);
}

void readMenuTextRecord(FS::Reader& reader, MenuTextRecord& record) {
    readString(reader, record.textKey);
    readString(reader, record.fontName);
    readLayout(reader, record.layout);
}

// The smallest button is 56 bytes of picture, 60 of caption, 4 of action count, 16 of state, 8 of
// click sound, 4 of press flag and 24 of effect names: 172 in all, which is kButton. A field added
// here must be added to that constant too, and it then reaches every record that contains a
// button.
void readMenuButtonRecord(FS::Reader& reader, MenuButtonRecord& record) {
    readMenuSpriteRecord(reader, record.picture);
    readMenuTextRecord(reader, record.caption);
    readMenuActionList(reader, record.actions);
    readState(reader, record.state);
    readString(reader, record.clickSound);
    record.activateOnPress = readRawU32(reader);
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

// The alignment step belongs to the record, so it runs once per dialog, between the pages and the
// font name.
void readMenuDialogRecord(FS::Reader& reader, MenuDialogRecord& record) {
    readList(reader, record.pages, MenuRecordSize::kDialogPage, readDialogPage);
    FS::alignTo4(reader);
    readString(reader, record.fontName);
    readString(reader, record.animation);
    record.id = readRawS32(reader);
    record.z = readRawS32(reader);
}

// Lines refer to fonts by index, but the fonts come second in the file, so an index cannot be
// checked while its line is read. It is left as stored, and users of the record have to handle one
// that is out of range.
void readMenuCreditsRecord(FS::Reader& reader, MenuCreditsRecord& record) {
    readList(reader, record.lines, MenuRecordSize::kCreditsLine, readCreditsLine);
    readList(reader, record.fonts, MenuRecordSize::kCreditsFont, readCreditsFont);
    FS::alignTo4(reader);
    record.scrollSpeed = FS::readRawF32(reader);
}

// This action list is separate from the one inside the button and comes before it, so it has to be
// read even if its contents are not wanted.
void readMenuSplashRecord(FS::Reader& reader, MenuSplashRecord& record) {
    readMenuActionList(reader, record.actions);
    readMenuButtonRecord(reader, record.button);
    record.fadeMs = readRawS32(reader);
    record.showMs = readRawS32(reader);
}

// Alignment steps follow some lists and not others; there is none after the upgrade costs,
// achievements, credits or timers, for example. The pattern is part of the format: adding,
// dropping or moving a step can shift every field after it. The same holds for lists that look
// idle, such as the spare sprites.
void MenuDescription::read(FS::Reader& reader) {
    namespace size = MenuRecordSize;
    readString(reader, backgroundImage);
    backgroundZ = readRawS32(reader);
    backgroundFade = readRawS32(reader);
    backgroundDuration = readRawS32(reader);
    readMenuActionList(reader, onShow);
    readMenuActionList(reader, onHide);
    readList(reader, buttons, size::kButton, readMenuButtonRecord);
    FS::alignTo4(reader);
    readList(reader, sliders, size::kSlider, readMenuSliderRecord);
    FS::alignTo4(reader);
    readMenuNamedActionList(reader, namedActions);
    readList(reader, sprites, size::kSprite, readMenuSpriteRecord);
    FS::alignTo4(reader);
    readList(reader, texts, size::kText, readMenuTextRecord);
    FS::alignTo4(reader);
    readList(reader, goldTexts, size::kText, readMenuTextRecord);
    FS::alignTo4(reader);
    readList(reader, upgradeCosts, size::kUpgrade, readUpgradeRecord);
    readList(reader, achievements, size::kAchievement, readAchievementRecord);
    readList(reader, spareSprites, size::kSprite, readMenuSpriteRecord);
    FS::alignTo4(reader);
    readList(reader, dialogs, size::kDialog, readMenuDialogRecord);
    FS::alignTo4(reader);
    readList(reader, credits, size::kCredits, readMenuCreditsRecord);
    readList(reader, maps, size::kSprite, readMenuSpriteRecord);
    FS::alignTo4(reader);
    readList(reader, upgradeLevels, size::kUpgrade, readUpgradeRecord);
    readList(reader, timers, size::kTimer, readTimerRecord);
    readList(reader, expansions, size::kExpansion, readExpansionRecord);
    FS::alignTo4(reader);
    readList(reader, keyBinds, size::kKeyBind, readKeyBindRecord);
    readList(reader, checkBoxes, size::kCheckBox, readCheckBoxRecord);
    readList(reader, profiles, size::kProfile, readProfileRecord);
    readList(reader, splashes, size::kSplash, readMenuSplashRecord);
    FS::alignTo4(reader);
    readList(reader, highscores, size::kHighscore, readHighscoreRecord);
    FS::alignTo4(reader);
}
