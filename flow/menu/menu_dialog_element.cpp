/*
 * Each draw advances the two speaker sprites, moves fades and poses toward what the current page
 * asks for, and then paints speakers, looping layers and texts in that order. nextPage moves the
 * page counter and, after the last page, starts the exits; a new page's pose and texts are
 * otherwise picked up by the following draw. A speaker's pose field and the composition its sprite
 * shows together tell whether it is entering, looping or leaving.
 */
#include "flow/menu/menu_dialog_element.h"

#include <algorithm>

#include "engine/assets/localization_manager.h"
#include "engine/core/screen.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/raster_font.h"

namespace qor {

namespace {

constexpr int kLoopLayerA = 4;
constexpr int kLoopLayerB = 3;
constexpr float kFadeStep = 0.05f;
constexpr float kDimmedOpacity = 0.4f;

// Busy while a play runs that stops by itself: an entrance or an exit.
bool busy(const AESprite* a) { return a && playsToAnEnd(*a); }

bool shows(const AESprite* a, int composition) { return a && a->compositionIndex_ == composition; }

// Plays `composition` once; a composition the file lacks is not started.
void playOnce(AESprite* a, int composition) {
    if (composition < 0 || composition >= a->getCompositionCount()) return;
    a->play(composition);
}

void playLooping(AESprite* a, int composition) {
    if (composition < 0 || composition >= a->getCompositionCount()) return;
    a->play(composition, true);
}

// Moves one step per draw: a silent speaker falls from 1.0 to 0.4 in about 12 draws. One that is
// still at 0 jumps straight to 0.4, because max picks the floor over -0.05.
float fadeToward(float opacity, bool talking) {
    return talking ? std::min(opacity + kFadeStep, 1.0f) : std::max(opacity - kFadeStep, kDimmedOpacity);
}

// A null lookup leaves the text as it was, so a key without a text keeps the previous page's words
// on screen.
void refreshText(std::string& text, const std::string& key) {
    if (const char* found = LocalizationManager::getInstance()->getTextById(key.c_str())) text = found;
}

} // namespace

char dialogSpeakerOf(s32 composition) {
    switch (composition) {
    case 13:
    case 16: return 'A';
    case 0:
    case 7:
    case 19:
    case 22: return 'B';
    default: return 0;
    }
}

MenuDialogElement::MenuDialogElement(EntityMenu* menu, const MenuDialogRecord& record)
    : MenuElement(menu), description(record) {
    z = record.z;
    id = record.id;
    font = new RasterFont(record.fontName.c_str());
    font->setAlign(kAlignLeft);
    const vec3 centre{static_cast<float>(logicalScreenSize.width / 2), static_cast<float>(logicalScreenSize.height / 2),
                      0.0f};
    for (AESprite*& a : anims) {
        a = new AESprite(record.animation.c_str(), true, false);
        a->setDrawOffset(centre);
        a->setPosition(vec3{0.0f, 0.0f, 0.0f});
        a->setBatchState(7);
    }
    // The speaker sprites in slots 2 and 3 get no composition here; stepSpeaker starts them when a
    // page needs them.
    playLooping(anims[0], kLoopLayerA);
    playLooping(anims[1], kLoopLayerB);
}

MenuDialogElement::~MenuDialogElement() {
    for (AESprite* a : anims) delete a;
    delete font;
}

int MenuDialogElement::pageCount() const { return static_cast<int>(description.pages.count()); }

bool MenuDialogElement::isIdle() { return !busy(anims[2]) && !busy(anims[3]); }

void MenuDialogElement::stepSpeaker(int& pose, AESprite* speaker) {
    if (static_cast<s64>(page) >= pageCount()) {
        // The exit starts once: on later draws the sprite already shows pose + 2. A negative pose
        // has nothing to leave.
        if (pose >= 0 && !shows(speaker, pose + 2)) playOnce(speaker, pose + 2);
        return;
    }
    const int p = description.pages[page].composition;
    // A change from pose 0 to 7 takes several draws: composition 2 plays, and when it has ended
    // pose becomes 7 and composition 8 starts. The block below loops 7 once 8 has ended.
    if (pose != p) {
        if (shows(speaker, pose)) {
            playOnce(speaker, pose + 2);
        } else if (pose < 0 || (shows(speaker, pose + 2) && !busy(speaker))) {
            pose = p;
            playOnce(speaker, p + 1);
        }
    }
    if (shows(speaker, pose + 1) && !busy(speaker)) {
        pose = p;
        playLooping(speaker, pose);
    }
}

void MenuDialogElement::refreshTexts() {
    // Past the last page this returns early, so the last texts stay while the speakers leave.
    if (static_cast<s64>(page) >= pageCount() || shownPage == static_cast<int>(page)) return;
    shownPage = static_cast<int>(page);
    refreshText(lineText, description.pages[page].secondTextKey);
    refreshText(headerText, description.pages[page].firstTextKey);
}

void MenuDialogElement::draw() {
    // Updating before stepSpeaker lets a play that ends on this draw be followed up in the same
    // draw.
    anims[3]->update();
    anims[2]->update();
    if (static_cast<s64>(page) < pageCount()) {
        const int p = description.pages[page].composition;
        // The fade compares with the pose, which changes only when the exit has ended, so a
        // speaker changing pose dims until its new entrance starts.
        opacityB = fadeToward(opacityB, p == poseB);
        opacityA = fadeToward(opacityA, p == poseA);
        anims[3]->opacity_ = opacityB;
        anims[2]->opacity_ = opacityA;
        const char speaker = dialogSpeakerOf(p);
        if (speaker == 'A') stepSpeaker(poseA, anims[2]);
        if (speaker == 'B') stepSpeaker(poseB, anims[3]);
    } else {
        stepSpeaker(poseA, anims[2]);
        stepSpeaker(poseB, anims[3]);
    }
    // Every page shows its texts, also one that moves neither speaker.
    refreshTexts();
    anims[3]->draw();
    anims[2]->draw();
    anims[0]->update();
    anims[0]->draw();
    anims[1]->update();
    anims[1]->draw();
    const int W = logicalScreenSize.width, H = logicalScreenSize.height;
    if (!headerText.empty())
        font->drawText(W / 2 - 220, H / 2 + 82, 420, utf8ToWide(headerText.c_str()), 0, nullptr, 0, 7, 0.75f);
    if (!lineText.empty())
        font->drawText(W / 2 - 200, H / 2 + 100, 420, utf8ToWide(lineText.c_str()), 0, nullptr, 0, 7, 0.75f);
}

int MenuDialogElement::nextPage() {
    if (busy(anims[2]) || busy(anims[3])) return 1;
    if (static_cast<s64>(page) >= pageCount()) return 0;
    ++page;
    // Starting the exits here, not at the next draw, makes isIdle answer false directly after this
    // call when an exit plays.
    if (static_cast<s64>(page) == pageCount()) {
        stepSpeaker(poseA, anims[2]);
        stepSpeaker(poseB, anims[3]);
    }
    // With three pages the turning calls return 2, 1 and 0.
    return pageCount() - static_cast<int>(page);
}

} // namespace qor
