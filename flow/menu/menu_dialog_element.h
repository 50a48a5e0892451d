// A paged conversation between two speakers, drawn from one animation file: two looping
// layers (compositions 4 and 3) and a figure per speaker. A page's composition value c names
// a speaker's pose: c loops while the speaker talks, c + 1 is its entrance and c + 2 its
// exit; values 13 and 16 belong to speaker A, 0, 7, 19 and 22 to speaker B. Each page makes
// its speaker enter (or change pose through an exit and an entrance) while the other dims;
// "AdvanceElement" turns the page once neither speaker is entering or leaving, and after the
// last page both leave. A play that would never end counts as ended.
#pragma once

#include <string>

#include "flow/menu/menu_description.h"
#include "flow/menu/menu_element.h"

class AESprite;
class RasterFont;

namespace qor {

/// The speaker a page's composition value moves: 'A', 'B', or 0 for neither.
char dialogSpeakerOf(s32 composition);

class MenuDialogElement : public MenuElement {
public:
    MenuDialogElement(EntityMenu* menu, const MenuDialogRecord& record);
    /// Deletes the animations and the font.
    ~MenuDialogElement() override;

    /// Steps the speakers, fades them, draws them, the looping layers and the page's texts.
    void draw() override;
    /// False while a speaker enters or leaves.
    bool isIdle() override;
    /// 1 while a speaker enters or leaves (nothing changes); else turns the page and
    /// returns the pages left, 0 when the dialog is over (both speakers then leave).
    int nextPage();

    /// The number of pages.
    int pageCount() const;

    /// 0, 1: the looping layers; 2: speaker A; 3: speaker B.
    AESprite* anims[4] = {};
    MenuDialogRecord description;
    RasterFont* font = nullptr;
    u32 page = 0;
    std::string lineText;
    std::string headerText;
    /// The composition each speaker talks in; -1 before its first entrance.
    int poseA = -1;
    int poseB = -1;
    /// The page whose texts are loaded; -1 before the first.
    int shownPage = -1;
    float opacityA = 0.0f;
    float opacityB = 0.0f;

private:
    /// One speaker's entrances, loops and exits for the current page.
    void stepSpeaker(int& pose, AESprite* speaker);
    /// The current page's texts, once per page.
    void refreshTexts();
};

} // namespace qor
