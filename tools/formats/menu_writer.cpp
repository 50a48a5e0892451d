/*
 * Serialises a MenuDescription by composing small record writers. Sprite, text, button and action
 * list are the building blocks, and the specialised records wrap them with a few fields of their
 * own. writeMenu strings the lists together in the one order the format has, with all output going
 * into the same ByteWriter. As nothing in the bytes identifies a field, the order of the calls
 * inside each writer is itself the format.
 */
#include "tools/formats/menu_writer.h"

#include "tools/formats/byte_writer.h"

namespace {

// No count is written, so the number of words must be the same for every layout.
void writeLayout(ByteWriter& w, const MenuElementLayout& layout) {
    for (s32 word : layout.words) w.u32le(static_cast<u32>(word));
}

void writeState(ByteWriter& w, const MenuElementState& s) {
    w.u32le(static_cast<u32>(s.z));
    w.u32le(static_cast<u32>(s.id));
    w.u32le(static_cast<u32>(s.enabled));
    w.u32le(static_cast<u32>(s.visible));
}

// The shared shape of all lists: a count, then the records in order. `writeOne` may be a function
// or a lambda taking the writer and one record. An empty list writes a single 0 word.
template <class T, class WriteOne>
void writeList(ByteWriter& w, const AreaArray<T>& list, WriteOne writeOne) {
    w.u32le(list.count());
    for (const T& record : list) writeOne(w, record);
}

void writeS32(ByteWriter& w, s32 v) { w.u32le(static_cast<u32>(v)); }

// Not built on a button record: it has two sprites, and its state ends the record without the
// sound and effect names a button carries.
void writeSlider(ByteWriter& w, const MenuSliderRecord& r) {
    writeMenuSpriteRecord(w, r.bar);
    writeMenuSpriteRecord(w, r.knob);
    writeMenuTextRecord(w, r.caption);
    writeMenuActionList(w, r.actions);
    writeState(w, r.state);
}

void writeUpgrade(ByteWriter& w, const MenuUpgradeRecord& r) {
    w.u32le(r.upgradeIndex);
    writeMenuTextRecord(w, r.text);
}

void writeAchievement(ByteWriter& w, const MenuAchievementRecord& r) {
    w.alignedString(r.achievementName);
    writeMenuSpriteRecord(w, r.picture);
}

// The pages come first and the dialog's own fields follow, so their position depends on the number
// and text lengths of the pages.
void writeDialog(ByteWriter& w, const MenuDialogRecord& r) {
    writeList(w, r.pages, [](ByteWriter& out, const MenuDialogPage& p) {
        out.alignedString(p.firstTextKey);
        out.alignedString(p.secondTextKey);
        writeS32(out, p.composition);
    });
    w.padTo(4);
    w.alignedString(r.fontName);
    w.alignedString(r.animation);
    writeS32(w, r.id);
    writeS32(w, r.z);
}

// Two independent lists follow each other, each with its own count, and the speed comes after
// both.
void writeCredits(ByteWriter& w, const MenuCreditsRecord& r) {
    writeList(w, r.lines, [](ByteWriter& out, const MenuCreditsLine& l) {
        out.alignedString(l.textKey);
        out.u32le(l.fontIndex);
    });
    writeList(w, r.fonts, [](ByteWriter& out, const MenuCreditsFont& f) {
        out.alignedString(f.fontName);
        writeS32(out, f.lineOffset);
        writeS32(out, f.lineAdvance);
    });
    w.padTo(4);
    w.f32le(r.scrollSpeed);
}

// Like the expansion, key bind, check box and profile records, this is a complete button followed
// by its extra fields. A change to writeMenuButtonRecord therefore changes all of them.
void writeTimer(ByteWriter& w, const MenuTimerRecord& r) {
    writeMenuButtonRecord(w, r.button);
    w.u32le(r.frameLimit);
}

void writeExpansion(ByteWriter& w, const MenuExpansionRecord& r) {
    writeMenuButtonRecord(w, r.button);
    writeS32(w, r.selectionId);
    writeS32(w, r.unusedValue);
    writeS32(w, r.offsetX);
    writeS32(w, r.offsetY);
}

void writeKeyBind(ByteWriter& w, const MenuKeyBindRecord& r) {
    writeMenuButtonRecord(w, r.button);
    w.alignedString(r.actionKey);
}

void writeCheckBox(ByteWriter& w, const MenuCheckBoxRecord& r) {
    writeMenuButtonRecord(w, r.button);
    // The two unused strings are still written, in front of the key. Even an empty string takes 8
    // bytes: its length 1, the ending 0 and three bytes of padding.
    w.alignedString(r.unusedA);
    w.alignedString(r.unusedB);
    w.alignedString(r.settingKey);
}

void writeProfile(ByteWriter& w, const MenuProfileRecord& r) {
    writeMenuButtonRecord(w, r.button);
    w.u32le(r.profileSlot);
}

// The actions come before the button here, and the button then brings a second action list of its
// own.
void writeSplash(ByteWriter& w, const MenuSplashRecord& r) {
    writeMenuActionList(w, r.actions);
    writeMenuButtonRecord(w, r.button);
    writeS32(w, r.fadeMs);
    writeS32(w, r.showMs);
}

void writeHighscore(ByteWriter& w, const MenuHighscoreRecord& r) {
    writeMenuTextRecord(w, r.text);
    writeS32(w, r.rowSpacing);
    writeS32(w, r.columnOffset);
}

} // namespace

// Each action carries both a string and an integer argument, whether or not it needs them, so all
// records have the same fields.
void writeMenuActionList(ByteWriter& w, const MenuActionList& list) {
    writeList(w, list, [](ByteWriter& out, const MenuActionRecord& a) {
        out.alignedString(a.action);
        out.alignedString(a.stringArg);
        writeS32(out, a.intArg);
        writeS32(out, a.conditional);
    });
}

void writeMenuSpriteRecord(ByteWriter& w, const MenuSpriteRecord& record) {
    w.u32le(record.id);
    w.alignedString(record.image);
    writeLayout(w, record.layout);
}

void writeMenuTextRecord(ByteWriter& w, const MenuTextRecord& record) {
    w.alignedString(record.textKey);
    w.alignedString(record.fontName);
    writeLayout(w, record.layout);
}

// The order is picture, caption, actions, state, then the sound and effects. `activateOnPress`
// sits between the strings as a full word.
void writeMenuButtonRecord(ByteWriter& w, const MenuButtonRecord& r) {
    writeMenuSpriteRecord(w, r.picture);
    writeMenuTextRecord(w, r.caption);
    writeMenuActionList(w, r.actions);
    writeState(w, r.state);
    w.alignedString(r.clickSound);
    w.u32le(r.activateOnPress);
    w.alignedString(r.hoverInEffect);
    w.alignedString(r.hoverOutEffect);
    w.alignedString(r.idleEffect);
}

// The padTo calls follow some lists and not others. They add nothing as long as each record ends
// on a multiple of 4, which holds for all writers here, since they emit only 32-bit words and
// aligned strings.
std::vector<u8> writeMenu(const MenuDescription& m) {
    ByteWriter w;
    w.alignedString(m.backgroundImage);
    writeS32(w, m.backgroundZ);
    writeS32(w, m.backgroundFade);
    writeS32(w, m.backgroundDuration);
    writeMenuActionList(w, m.onShow);
    writeMenuActionList(w, m.onHide);
    writeList(w, m.buttons, writeMenuButtonRecord);
    w.padTo(4);
    writeList(w, m.sliders, writeSlider);
    w.padTo(4);
    // A single record rather than a list: a name and its actions, with no count in front of the
    // name.
    w.alignedString(m.namedActions.name);
    writeMenuActionList(w, m.namedActions.actions);
    writeList(w, m.sprites, writeMenuSpriteRecord);
    w.padTo(4);
    writeList(w, m.texts, writeMenuTextRecord);
    w.padTo(4);
    writeList(w, m.goldTexts, writeMenuTextRecord);
    w.padTo(4);
    writeList(w, m.upgradeCosts, writeUpgrade);
    writeList(w, m.achievements, writeAchievement);
    // Uses the same record as `sprites` and `maps`; only its place in the sequence tells the three
    // lists apart.
    writeList(w, m.spareSprites, writeMenuSpriteRecord);
    w.padTo(4);
    writeList(w, m.dialogs, writeDialog);
    w.padTo(4);
    writeList(w, m.credits, writeCredits);
    writeList(w, m.maps, writeMenuSpriteRecord);
    w.padTo(4);
    writeList(w, m.upgradeLevels, writeUpgrade);
    writeList(w, m.timers, writeTimer);
    writeList(w, m.expansions, writeExpansion);
    w.padTo(4);
    writeList(w, m.keyBinds, writeKeyBind);
    writeList(w, m.checkBoxes, writeCheckBox);
    writeList(w, m.profiles, writeProfile);
    writeList(w, m.splashes, writeSplash);
    w.padTo(4);
    writeList(w, m.highscores, writeHighscore);
    w.padTo(4);
    return w.take();
}
