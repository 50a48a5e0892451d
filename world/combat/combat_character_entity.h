// The armed, animated character from which the player and every enemy derive: a controller
// that decides where it moves, aims and fires, an owned set of weapons with one current
// weapon, a movement-speed pair, five sound slots, and the two status effects that weapons
// inflict, ice (a slow-down factor that falls by 0.125 per hit) and fire (a factor that
// falls by 0.01 per hit). Only one effect runs at a time; a hit of the other element only
// brings the running one closer to its end. Timers count update steps.
//
// Also here: the muzzle point of a pose animation and the 3 x 4 point transform that the
// weapons use for their spread and fans.
#pragma once

#include "engine/audio/sound_manager.h"
#include "engine/core/math.h"
#include "engine/render/ae_sprite.h"
#include "world/entity/animated_game_entity.h"
#include "world/particles/held_emitter.h"

class ICharacterController;
class WeaponEntity;

/// A blood colour: three components 0..255.
struct BloodRgb {
    int red = 255, green = 255, blue = 255;
};

/// p = M * (p, 1) for the first twelve floats of a row-major 4 x 4 matrix.
inline void transformPoint(const float* m, vec3& p) { p = mat4TransformPoint(m, p); }

/// The component-wise product (a.x * b.x, a.y * b.y, a.z * b.z).
vec3 vec3Product(const vec3& a, const vec3& b);

/// The matrix that turns x and z by `degrees` about the vertical (x' = x cos a - z sin a,
/// z' = x sin a + z cos a), y unchanged.
void groundRotation(float degrees, float m[16]);

/// `d` turned about the vertical by `degrees`, through groundRotation and transformPoint.
vec3 rotateOnGround(const vec3& d, float degrees);

class CombatCharacterEntity : public AnimatedGameEntity {
public:
    static constexpr int kSoundSlots = 5;
    static constexpr float kIceStep = 0.125f;
    static constexpr float kFireStep = 0.01f;

    /// Health 100, owning `controller` and `sprite`; no weapons; both effects off, floors
    /// 0.5; collision mask 8 (enemy body).
    CombatCharacterEntity(ICharacterController* controller, AESprite* sprite, float x, float y, float z);
    /// Deletes the controller and the weapons; the emitters are the registry's and are only
    /// forgotten.
    ~CombatCharacterEntity() override;

    /// Starts or prolongs the ice effect (see the header); on a burning character only one
    /// fire tick that recovers by 0.125.
    void applyIceEffect(int duration) override;
    /// Starts or prolongs the fire effect; on a frozen character only one ice tick that
    /// recovers by 0.01.
    void applyFireEffect(int duration) override;

    /// Makes weapon `index` current (the pickup sound and the HUD when it changes) and adds
    /// `addAmmo` to it, held to its maximum. An index outside the weapons changes nothing.
    virtual void selectWeapon(int index, int addAmmo);
    /// The ice factor moved from `previous` to `current`; nothing here.
    virtual void onIceFactorChanged(float previous, float current);
    /// The fire factor moved from `previous` to `current`; nothing here.
    virtual void onFireFactorChanged(float previous, float current);
    /// Never called.
    virtual void reservedCombatHook1();
    virtual void reservedCombatHook2();
    virtual void reservedCombatHook3();

    /// The enemy type a shot counts for the multi-kill achievements; 0 (none) here.
    virtual int shotEnemyType() const;
    /// The colour of this character's blood; white here.
    virtual BloodRgb bloodRgb() const;

    /// One tick of the running effect, ice first; a timer at 0 or a factor at 1.0 ends it.
    void updateStatusEffects(float iceStep, float fireStep);
    /// Where shots leave the pose animation, relative to the character's position: its first
    /// layer's key in force, less (100, 125, 0), through isoViewMatrix. (0, 0, 0) when the
    /// pose, its composition, that layer or that key is missing.
    vec3 muzzleOffset(const AESprite* pose) const;
    /// The first weapon after the current one (index + 1, + 2, ... modulo weaponCount) whose
    /// ammunition is not 0; the current index when none. A current weapon not in the array
    /// counts as index 0.
    int nextAvailableWeapon() const;
    /// The index of the current weapon, or -1.
    int currentWeaponIndex() const;
    /// Takes ownership of `count` weapons (the array from new[]), deleting the old ones; the
    /// current weapon becomes the first.
    void setWeapons(WeaponEntity** array, int count);

    ICharacterController* controller = nullptr;
    bool isFiring = false;
    WeaponEntity** weapons = nullptr;
    WeaponEntity* currentWeapon = nullptr;
    int weaponCount = 0;
    float baseSpeed = 0.0f;
    float directionalSpeed = 1.0f;
    Sound sounds[kSoundSlots];
    /// An extra effect of enemies; not owned.
    HeldEmitter effectEmitter;
    bool frozen = false;
    bool burning = false;
    int iceTimer = 0;
    int fireTimer = 0;
    float iceFactor = 1.0f;
    float iceFloor = 0.5f;
    float fireFactor = 1.0f;
    float fireFloor = 0.5f;
    /// The emitter that shows the running effect (icy feet or flames); not owned.
    HeldEmitter statusEmitter;

private:
    void deleteWeapons();
};
