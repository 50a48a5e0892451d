/*
 * Steps, draws and fires the level's sensors; `kind` chooses the behaviour, while `active` and
 * `triggered` track how far a trigger has got. Kind and position must be set before setItem or
 * setSprite, which read both. From then on update() polls the player's distance for transitions,
 * messages and dialogs, while pickups and level exits wait for onSensorTouched, which leads
 * through onTrigger to applyPickup. The end of a dialog is split: updateDialog starts the closing
 * animation, and drawDialog notices that it is over and runs the ending. The trigger owns its
 * sprite and deletes the old one before taking another.
 */
#include "world/objects/trigger.h"

#include <algorithm>

#include "engine/assets/localization_manager.h"
#include "engine/core/screen.h"
#include "engine/render/ae_sprite.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_batch.h"
#include "engine/render/texture.h"
#include "script/script_game_link.h"
#include "world/combat/ai_combat_character_entity.h"
#include "world/combat/combat_effects.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/objects/pickup_id.h"
#include "world/objects/player_reach.h"
#include "world/player/player_combat_character_entity.h"

namespace {

// The help picture of a pickup: the picture on channel 1 with its text, held 100 frames.
HudMessageRequest itemHelpMessage(const Sprite* background, const std::string& text) {
    return popupMessage(background, text, 100, 15);
}

void showItemHelp(const PickupInfo& info) {
    if (!gameServices) return;
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Sprite picture(getTexture(info.helpPicture), false, identity);
    picture.batched_ = 1;
    picture.batchState_ = kQuadIdentity | kQuadNoDepthTest;
    const char* text = LocalizationManager::getInstance()->getText(info.helpText);
    gameServices->pushHudMessage(itemHelpMessage(&picture, text ? text : ""));
}

void addModifierShots(PlayerCombatCharacterEntity& p, int counter, int bit) {
    // Each pickup adds 30 shots up to the counter's own cap: 20 shots with a cap of 40 become 40,
    // not 50.
    p.modifierShots[counter] = std::min(p.modifierShots[counter] + 30, p.modifierCaps[counter]);
    p.modifiers |= bit;
}

// A special pickup: the HUD's special button, the player's special, its ammunition doubled
// and one more (held to its maximum).
void takeSpecial(PlayerCombatCharacterEntity& p, int special) {
    if (gameServices) gameServices->setSpecialItem(special);
    p.currentSpecial = p.specials[special];
    if (WeaponEntity* w = p.currentSpecial) {
        // With 3 rounds this gives 2 * 3 + 1 = 7, which a maximum of 5 cuts to 5; an empty weapon
        // still gets 1. A negative maxAmmo means no limit.
        w->ammo = 2 * w->ammo + 1;
        if (w->maxAmmo >= 0) w->ammo = std::min(w->ammo, w->maxAmmo);
    }
}

} // namespace

Trigger::Trigger(float x, float y, float z) : GameEntity(0, nullptr, x, y, z, kMaskSensor) {
    layer = 3;
    active = 0;
}

Trigger::~Trigger() { script.close(); }

AESprite* Trigger::animation() const { return dynamic_cast<AESprite*>(sprite); }

bool Trigger::playerWithinReach() const { return triggerReaches(squaredDistanceToPlayer(position), squaredRadius); }

// A collected pickup is inactive while its animation plays, but `triggered` stays 0 until
// updatePickup retires it, so it is not pooled too early.
bool Trigger::isFinished() { return !active && triggered && kind != kTriggerTransition && kind != kTriggerDialog; }

void Trigger::setScript(const std::string& path) {
    // The two marker paths are compared before the kind is looked at, so they act as markers for
    // messages and dialogs too instead of becoming their text.
    if (path == kScriptFolder) {
        noScript = 1;
    } else if (path == kCageScript) {
        armed = 0;
    } else if (path.empty()) {
    } else if (kind == kTriggerMessage || kind == kTriggerDialog) {
        script.text_ = path;
    } else {
        script.open();
        if (script.loadFile(script.state(), path.c_str()) != 0) script.reportError();
    }
}

void Trigger::setItem(int id) {
    itemId = id;
    if (kind == kTriggerPickup) {
        delete sprite;
        auto* s = new AESprite(kItemsAnimation, true, true);
        sprite = s;
        // A negative id leaves the new animation unplayed and the active flag as it was.
        if (id >= 0) {
            s->setDrawOffset(position);
            s->play(id, true);
            s->update();
            setActive(true);
        }
    } else if (kind == kTriggerLevelExit) {
        setActive(true);
    }
}

void Trigger::placeItem(float x, float z, int id) {
    const bool exit = id < 0;
    // Kind and position go first because setItem branches on the one and draws the item at the
    // other.
    kind = exit ? kTriggerLevelExit : kTriggerPickup;
    boxWidth = exit ? 400.0f : 30.0f;
    boxDepth = 100.0f;
    position = {x, 30.0f, z};
    boxCentreX = x;
    boxCentreZ = z;
    setItem(id);
    recyclable = 1;
    EntityRegistery::registerEntity(this);
    triggered = 0;
}

void Trigger::setSprite(AESprite* s, int frameSet) {
    // Returning here leaves `s` with the caller. Past this point the trigger owns it, and a null
    // `s` just removes the present animation.
    if (kind != kTriggerTransition && kind != kTriggerDialog) return;
    delete sprite;
    sprite = s;
    if (!s) return;
    s->setDrawOffset(position);
    if (kind == kTriggerDialog) s->play(frameSet, true);
    else if (active) s->play(1, armed != 0);
    else s->play(0, true);
    s->update();
}

// ---- the steps

void Trigger::update() {
    switch (kind) {
    case kTriggerTransition: updateTransition(); break;
    case kTriggerPickup: updatePickup(); break;
    case kTriggerMessage:
        if (playerWithinReach()) script.showMessage(dynamic_cast<const Sprite*>(sprite));
        break;
    case kTriggerDialog: updateDialog(); break;
    default: break;
    }
}

void Trigger::updateTransition() {
    if (AESprite* s = animation()) {
        s->update();
        // Comparing the composition first keeps the animation from being restarted at every step;
        // it changes only when the active state has changed.
        if (!active && s->compositionIndex_ != 0) s->play(0, true);
        else if (active && s->compositionIndex_ != 1 && !noScript) s->play(1, armed != 0);
    }
    if (active && !triggered && playerWithinReach()) onTrigger(thePlayer);
}

void Trigger::updatePickup() {
    AESprite* s = animation();
    if (s) s->update();
    // The pickup animation has ended (or there is none): the trigger is spent.
    if (!active && (!s || !s->playing_)) {
        kind = kTriggerSpent;
        itemId = kPickupLevelExit;
        triggered = 1;
        delete sprite;
        sprite = nullptr;
    }
}

void Trigger::updateDialog() {
    AESprite* s = animation();
    if (active && !triggered) {
        if (playerWithinReach()) {
            script.showDialog();
            triggered = 1;
            setActive(false);
            // Both marks are cleared at firing so that a trigger used again gets its closing and
            // its ending once more.
            closingStarted = 0;
            endingRun = 0;
        } else if (s) {
            if (!s->playing_) s->play(s->compositionIndex_, s->forceLoop_ != 0);
            s->update();
        }
        // The closing waits for the next step: this one ends here even when the dialog has just
        // fired.
        return;
    }
    if (active || !triggered) return;
    if (!s) {
        closingStarted = 1;
        return;
    }
    // Compositions below 8 are the open ones: 2 closes with 10. Once 10 plays, this test fails, so
    // the closing is not started over.
    if (s->compositionIndex_ < kDialogClosingOffset) {
        const int closing = s->compositionIndex_ + kDialogClosingOffset;
        if (closing < s->getCompositionCount()) s->play(closing, false);
        else s->stop(); // no closing animation: the dialog ends at once
        closingStarted = 1;
    }
    if (s->playing_) s->update();
}

// ---- drawing

void Trigger::draw() {
    AESprite* s = animation();
    switch (kind) {
    case kTriggerTransition:
    case kTriggerPickup:
        if (s && !triggered) s->render();
        break;
    case kTriggerDialog: drawDialog(); break;
    default: break;
    }
}

void Trigger::drawDialog() {
    AESprite* s = animation();
    if (active) {
        if (s) s->render();
        return;
    }
    if (!triggered) return;
    // Until updateDialog has set closingStarted, a stopped animation does not count as the end, so
    // a draw between firing and the next step cannot skip the closing.
    if (s && (!closingStarted || s->playing_)) {
        if (s->playing_) s->render();
        return;
    }
    if (endingRun) return;
    // Drawing repeats every frame, so the mark is set before the ending runs; otherwise the menu
    // would be set again each time.
    endingRun = 1;
    // The point is copied before the sprite that holds it is deleted.
    const vec3 point = s ? s->drawOffset_ : position;
    delete sprite;
    sprite = nullptr;
    runEnding(point);
}

void Trigger::runEnding(const vec3& point) {
    if (!gameServices) return;
    const int index = gameServices->currentContextIndex();
    if (index != kCreditsLevel && index != kGolemLevel) return;
    // The credits are also the choice in the golem's level when the golem is not found or has no
    // health left.
    const char* menu = "credits";
    if (index == kGolemLevel) {
        GameEntity* found = EntityRegistery::findByName("golem");
        auto* golem = dynamic_cast<AICombatCharacterEntity*>(found);
        if (golem && golem->health > 0.0f) {
            EntityRegistery::moveEntity(golem, point);
            golem->radarKind = 1;
            if (golem->sprite) golem->sprite->setDrawOffset(point);
            vec3 toPlayer = vec3Sub(thePlayer ? thePlayer->position : vec3{}, point);
            // Dropping the height keeps the golem turning on the level plane, whatever the
            // player's height.
            toPlayer.y = 0;
            golem->faceDirection(toPlayer);
            menu = "dialog_winter_12B";
        }
    }
    gameServices->setPauseMenu(menu, true);
    gameServices->pauseManager();
}

// ---- firing and pickups

void Trigger::onTrigger(Entity*) {
    if (!active) return;
    switch (kind) {
    case kTriggerTransition:
        // An unarmed or scriptless transition stays active and untriggered, so it is tried again
        // while the player is in reach.
        if (noScript || !armed) return;
        script.triggerTransition();
        script.close();
        setActive(false);
        triggered = 1;
        break;
    case kTriggerPickup: {
        // The effect must come before setActive(false), because applyPickup does nothing for an
        // inactive trigger.
        applyPickup();
        script.close();
        setActive(false);
        delete sprite;
        auto* s = new AESprite(kPickupAnimation, true, true);
        sprite = s;
        s->setDrawOffset(position);
        // Played once without looping, since updatePickup waits for it to stop. `triggered` is
        // still 0, so draw() goes on showing it.
        s->play(0, false);
        break;
    }
    case kTriggerLevelExit:
        applyPickup();
        script.close();
        break;
    default: break;
    }
}

void Trigger::onSensorTouched(Entity* mover) {
    if (!triggered && kind != kTriggerSpent) onTrigger(mover);
}

void Trigger::applyPickup() {
    if (!active) return;
    const PickupInfo* info = pickupInfo(itemId);
    if (!info) return;
    // The level exit is handled before the player is looked up, so it completes the level even
    // when there is none.
    if (itemId == kPickupLevelExit) {
        setActive(false);
        kind = kTriggerSpent;
        triggered = 1;
        if (gameServices) gameServices->completeLevel();
        return;
    }
    PlayerCombatCharacterEntity* p = thePlayer;
    if (p) {
        switch (itemId) {
        case kPickupCrossbowAmmo: p->selectWeapon(0, 100); break;
        case kPickupMoney:
            if (gameServices) gameServices->collectMoney();
            break;
        case kPickupClone: addModifierShots(*p, 2, kModifierClone); break;
        case kPickupBounce: addModifierShots(*p, 1, kModifierBounce); break;
        case kPickupAcid: addModifierShots(*p, 0, kModifierAcid); break;
        case kPickupPotion: p->heal(300); break;
        case kPickupGrenadeLauncher: p->selectWeapon(3, 30); break;
        case kPickupMachineGun: p->selectWeapon(2, 150); break;
        case kPickupCoilGun: p->selectWeapon(1, 30); break;
        case kPickupClodhopper:
        case kPickupGlove:
        // The subtraction makes the slot in `specials`, 0 for the clodhopper, so the ids of these
        // three items must stay consecutive and in the order of the slots.
        case kPickupSkullcap: takeSpecial(*p, itemId - kPickupClodhopper); break;
        case kPickupIceGun: p->selectWeapon(5, 300); break;
        case kPickupFlameThrower: p->selectWeapon(4, 300); break;
        default: break;
        }
    }
    if (info->sound) playSoundOnce(info->sound);
    if (p && info->helpPicture && !p->itemHelpShown[itemId]) {
        p->itemHelpShown[itemId] = 1;
        showItemHelp(*info);
    }
}
