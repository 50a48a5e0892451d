/*
 * Keeps a character's weapon array and its two exclusive status effects consistent, and supplies
 * the ground rotation and muzzle point used for shots. Hits enter through applyIceEffect and
 * applyFireEffect, which either lower their own factor or, while the opposite effect runs, hand a
 * recovery step to updateStatusEffects. That function also ticks the running effect down and ends
 * it, and subclasses follow the factors through the two hooks. setWeapons replaces the whole
 * array, while selectWeapon only moves the current pointer within it.
 */
#include "world/combat/combat_character_entity.h"

#include <algorithm>
#include <cmath>

#include "engine/render/iso_view.h"
#include "world/ai/character_controller.h"
#include "world/combat/combat_effects.h"
#include "world/combat/weapon_entity.h"
#include "world/game_services.h"

vec3 vec3Product(const vec3& a, const vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

void groundRotation(float degrees, float m[16]) {
    const float a = degreesToRadians(degrees);
    const float c = std::cos(a), s = std::sin(a);
    // Starting from the identity leaves y and the translation alone, so a turned direction is not
    // shifted. At 90 degrees (1, 0, 0) becomes (0, 0, 1).
    mat4Identity(m);
    m[0] = c;
    m[2] = -s;
    m[8] = s;
    m[10] = c;
}

vec3 rotateOnGround(const vec3& d, float degrees) {
    float m[16];
    groundRotation(degrees, m);
    vec3 p = d;
    transformPoint(m, p);
    return p;
}

CombatCharacterEntity::CombatCharacterEntity(ICharacterController* c, AESprite* s, float x, float y, float z)
    : AnimatedGameEntity(100, s, x, y, z, 0), controller(c) {
    collisionMask = kMaskEnemyBody;
}

CombatCharacterEntity::~CombatCharacterEntity() {
    delete controller;
    deleteWeapons();
    effectEmitter.forget();
    statusEmitter.forget();
}

void CombatCharacterEntity::deleteWeapons() {
    if (weapons) {
        for (int i = 0; i < weaponCount; ++i) delete weapons[i];
        delete[] weapons;
    }
    weapons = nullptr;
    currentWeapon = nullptr;
    weaponCount = 0;
}

void CombatCharacterEntity::setWeapons(WeaponEntity** array, int count) {
    // The old set is deleted before the new one is stored, so `array` must not be the one already
    // held. A null array gives count 0 whatever `count` says.
    deleteWeapons();
    weapons = array;
    weaponCount = array ? std::max(count, 0) : 0;
    currentWeapon = weaponCount > 0 ? weapons[0] : nullptr;
}

void CombatCharacterEntity::applyIceEffect(int duration) {
    // Tested before duration and immunity, so even a zero-length hit, or one on an ice-immune
    // character, weakens the fire. A fire factor of 0.8 rises to 0.925; one of 0.9 would pass 1.0,
    // so the fire ends.
    if (burning) {
        updateStatusEffects(0.0f, kIceStep);
        return;
    }
    if (duration <= 0 || (immunity & kElementIce)) return;
    frozen = true;
    // A shorter hit does not cut the effect: with 300 steps left, a hit of 100 leaves 300.
    iceTimer = std::max(iceTimer, duration);
    const float previous = iceFactor;
    // From 1.0 with a floor of 0.5, four hits reach the floor; further hits can still extend the
    // timer but no longer call the hook.
    iceFactor = std::max(previous - kIceStep, iceFloor);
    if (previous != iceFloor) onIceFactorChanged(previous, iceFactor);
}

void CombatCharacterEntity::applyFireEffect(int duration) {
    if (frozen) {
        updateStatusEffects(kFireStep, 0.0f);
        return;
    }
    if (duration <= 0 || (immunity & kElementFire)) return;
    burning = true;
    fireTimer = std::max(fireTimer, duration);
    const float previous = fireFactor;
    fireFactor = std::max(previous - kFireStep, fireFloor);
    if (previous != fireFloor) onFireFactorChanged(previous, fireFactor);
}

void CombatCharacterEntity::updateStatusEffects(float iceStep, float fireStep) {
    if (frozen) {
        iceTimer -= 1;
        const float previous = iceFactor;
        iceFactor += iceStep;
        if (iceTimer <= 0 || iceFactor >= 1.0f) {
            iceTimer = 0;
            frozen = false;
            // During this call frozen is already false but iceFactor still holds the partly
            // recovered value, so an override must take the new factor from its argument.
            onIceFactorChanged(previous, 1.0f);
            iceFactor = 1.0f;
        } else if (iceStep > 0.0f) {
            onIceFactorChanged(previous, iceFactor);
        }
        return;
    }
    if (burning) {
        fireTimer -= 1;
        const float previous = fireFactor;
        fireFactor += fireStep;
        if (fireTimer <= 0 || fireFactor >= 1.0f) {
            fireTimer = 0;
            burning = false;
            onFireFactorChanged(previous, 1.0f);
            fireFactor = 1.0f;
        } else if (fireStep > 0.0f) {
            onFireFactorChanged(previous, fireFactor);
        }
    }
}

void CombatCharacterEntity::onIceFactorChanged(float, float) {}
void CombatCharacterEntity::onFireFactorChanged(float, float) {}
void CombatCharacterEntity::reservedCombatHook1() {}
void CombatCharacterEntity::reservedCombatHook2() {}
void CombatCharacterEntity::reservedCombatHook3() {}

int CombatCharacterEntity::shotEnemyType() const { return 0; }
BloodRgb CombatCharacterEntity::bloodRgb() const { return {}; }

void CombatCharacterEntity::selectWeapon(int index, int addAmmo) {
    if (index < 0 || index >= weaponCount || !weapons) return;
    WeaponEntity* w = weapons[index];
    if (!w) return;
    if (w != currentWeapon) {
        currentWeapon = w;
        // The HUD shows the change only while a level runs in front of the player.
        if (gameServices && !gameServices->isManagerPaused() && !gameServices->isManagerSwitching() &&
            gameServices->isGameContextCurrent())
            gameServices->showWeapon(index, nextAvailableWeapon());
        playSoundOnce("game/data/audio/sounds/pickup_gun_01.wav");
    }
    // Also reached when the weapon was already current, which then gains ammunition without sound
    // or HUD: 50 + 20 with a maximum of 60 gives 60.
    w->ammo = std::min(w->ammo + addAmmo, w->maxAmmo);
    currentWeapon = w;
}

int CombatCharacterEntity::currentWeaponIndex() const {
    for (int i = 0; i < weaponCount; ++i)
        if (weapons[i] == currentWeapon) return i;
    return -1;
}

int CombatCharacterEntity::nextAvailableWeapon() const {
    const int current = std::max(currentWeaponIndex(), 0);
    if (weaponCount <= 0) return current;
    // With 4 weapons and index 2 current, the order tried is 3, 0, 1. Only an ammunition of
    // exactly 0 is passed over, so a negative count qualifies.
    for (int k = 1; k < weaponCount; ++k) {
        const WeaponEntity* w = weapons[(current + k) % weaponCount];
        if (w && w->ammo != 0) return (current + k) % weaponCount;
    }
    return current;
}

vec3 CombatCharacterEntity::muzzleOffset(const AESprite* pose) const {
    if (!pose || pose->keyCursors_.empty()) return {};
    const AnimComposition* c = pose->currentComposition();
    const AnimLayer* layer = c ? c->layers.at(0) : nullptr;
    const AnimKeyframe* key = layer ? layer->keys.at(pose->keyCursors_[0]) : nullptr;
    if (!key) return {};
    // A key at (160, 145, 0) gives (60, 20, 0) before isoViewMatrix is applied.
    vec3 p{key->x - 100.0f, key->y - 100.0f - 25.0f, key->z};
    transformPoint(isoViewMatrix, p);
    return p;
}
