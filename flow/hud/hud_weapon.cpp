/*
 * Shows the player's weapon and switches to the next one. The key and the wheel go through
 * onTouchUp like a touch; it selects the player's next weapon and passes the result to showWeapon.
 * That picks the strip rows and stores the two indices draw compares to decide on the arrow.
 * spinCounter joins both sides: a switch nudges it and draw runs it on to a multiple of 20.
 */
#include "flow/hud/hud_weapon.h"

#include "engine/assets/localization_manager.h"
#include "engine/platform/input.h"
#include "engine/render/raster_font.h"
#include "engine/render/sprite_batch.h"
#include "flow/hud/hud_context.h"
#include "save/setting_names.h"
#include "save/settings.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_combat_character_entity.h"

int weaponStripCell(int index) {
    static const int cells[kHudWeaponCount] = {0, 1, 3, 2, 4, 5};
    return index >= 0 && index < kHudWeaponCount ? cells[index] : -1;
}

void weaponStripRows(int index, int& top, int& bottom) {
    // Rows count down as cells go up: weapon 2 has cell 3, which gives top 384 and bottom 416. An
    // index out of range gives cell -1 and rows 512 to 544, so showWeapon tests the cell before it
    // calls this.
    const int cell = weaponStripCell(index);
    top = (15 - cell) * 32;
    bottom = (16 - cell) * 32;
}

int weaponNameText(int index) {
    static const int texts[kHudWeaponCount] = {382, 391, 390, 389, 440, 439};
    return index >= 0 && index < kHudWeaponCount ? texts[index] : -1;
}

namespace qor {

hudWeapon::hudWeapon(Sprite* button, Sprite* arrow) : hudWeapon(button, arrow, new RasterFont("font_main_white")) {}

hudWeapon::hudWeapon(Sprite* button, Sprite* arrow, RasterFont* font)
    : buttonSprite(button), arrowSprite(arrow), font(font) {
    setPriority(1);
    for (Sprite* s : {buttonSprite, arrowSprite}) {
        if (!s) continue;
        s->batched_ = 1;
        s->batchState_ |= kQuadIdentity | kQuadNoDepthTest | kQuadNoAlphaTest;
    }
    if (font) font->setAlign(kAlignCentre);
    LocalizationManager* texts = LocalizationManager::getInstance();
    for (int i = 0; i < kHudWeaponCount; ++i) {
        const char* t = texts->getText(weaponNameText(i));
        // A missing text still adds an empty name, which keeps position i in weaponNames equal to
        // weapon i.
        weaponNames.push_back(utf8ToWide(t ? t : ""));
    }
}

hudWeapon::~hudWeapon() {
    delete buttonSprite;
    delete arrowSprite;
    delete font;
}

void hudWeapon::setLayout(int x, int y) {
    int w = 0;
    int h = 0;
    if (buttonSprite) {
        buttonSprite->setPosition({static_cast<float>(x), static_cast<float>(y), 0.0f});
        w = static_cast<int>(buttonSprite->sourceRect_[2] - buttonSprite->sourceRect_[3]);
        h = static_cast<int>(buttonSprite->sourceRect_[1] - buttonSprite->sourceRect_[0]);
    }
    if (arrowSprite) arrowSprite->setPosition({static_cast<float>(x - 30), static_cast<float>(y), 0.0f});
    // Centred on (x, y): a 140 by 32 picture at (100, 200) gives a rectangle from (30, 152), 140
    // by 96. Without a button sprite its size is 0.
    setRect(x - w / 2, y - 3 * h / 2, w, 3 * h);
}

void hudWeapon::showWeapon(int index, int next) {
    if (hudGameContextPaused()) return;
    if (weaponStripCell(index) < 0) return;
    if (buttonSprite) {
        int top = 0;
        int bottom = 0;
        weaponStripRows(index, top, bottom);
        buttonSprite->sourceRect_[0] = static_cast<float>(top);
        buttonSprite->sourceRect_[1] = static_cast<float>(bottom);
        buttonSprite->dirty_ = 1;
    }
    shownWeapon = index;
    nextWeapon = next;
}

void hudWeapon::pollSwitchKey() {
    const int key = settingValue(kSettingSwitchWeapon);
    if ((isKeyCode(key) && keysPressed[key]) || mouseWheelMoved) onTouchUp(0, 0);
}

void hudWeapon::onTouchUp(float, float) {
    if (PlayerCombatCharacterEntity* player = thePlayer) {
        spinCounter += 1;
        const int n = player->nextAvailableWeapon();
        player->selectWeapon(n, 0);
        // Asked again after selectWeapon, because the answer has to follow from the weapon now
        // held.
        showWeapon(n, player->nextAvailableWeapon());
    }
    hudReleaseSticks();
}

void hudWeapon::draw() {
    if (arrowSprite) {
        if (shownWeapon != nextWeapon) arrowSprite->draw();
        // The angle below is the whole turn so far, so the matrix starts afresh; otherwise each
        // frame's turn would add to the last.
        arrowSprite->resetMatrix();
        arrowSprite->rotateZ(static_cast<float>(spinCounter * 9));
        arrowSprite->translate({static_cast<float>(centreX - 27), static_cast<float>(centreY - 2), 0.0f});
    }
    if (buttonSprite) buttonSprite->draw();
    // The count rests at multiples of 20. A switch lifts it from 0 to 1, and the draws carry it to
    // 20, where 20 × 9 is 180 degrees.
    if (spinCounter % 20 != 0) spinCounter += 1;
    const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    setColor(white);
    if (font && shownWeapon >= 0 && shownWeapon < static_cast<int>(weaponNames.size()))
        font->drawText(centreX - 27, centreY + 40, 200, weaponNames[shownWeapon], 0, nullptr, 0, 135, 0.75f);
}

} // namespace qor
