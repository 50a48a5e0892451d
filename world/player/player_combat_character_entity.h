// The one character the user steers, reached through `thePlayer`. It owns six guns (one per
// weapon slot), the three special weapons, its controller, its animation set and its
// achievements script, and carries the progress that the profile saves keep (PlayerProgress).
// Each step it reads its controller: moves (sliding along walls), aims, fires the current gun
// or its special, wears its shot modifiers, shows its status effect, regenerates and, once
// its death has played out, ends the level or opens the survival lose menu.
//
// A player made without a body animation (the placeholder of the game's start-up) has no
// animation set: its update and draw do nothing.
#pragma once

#include <memory>

#include "world/combat/combat_character_entity.h"
#include "world/combat/player_kill_credit.h"
#include "world/combat/player_shot_credit.h"
#include "world/entity/entity_registery.h"
#include "world/player/player_animation_set.h"
#include "world/player/player_progress.h"

class ICharacterController;
class WeaponEntity;

/// The player's weapon slots.
inline constexpr int kPlayerWeaponSlots = 6;
/// The shot modifiers that wear out: acid, bounce, clone, in the order of their counters.
inline constexpr int kShotModifiers[3] = {kModifierAcid, kModifierBounce, kModifierClone};
/// The number of pickup ids whose help picture is shown once.
inline constexpr int kItemHelpCount = 19;
/// The progress at which the player stands still (a level without HUD).
inline constexpr int kProgressNoControl = 33;

/// The weapon slot whose damage upgrade `id` scales, or -1.
int damageUpgradeSlot(int id);
/// The weapon slot whose maximum-ammunition upgrade `id` raises, or -1.
int ammoUpgradeSlot(int id);
/// The weapon slot whose rate upgrade `id` sets, or -1.
int rateUpgradeSlot(int id);
/// An upgraded maximum ammunition: int(base * factor); an unlimited (negative) base stays.
int upgradedMaxAmmo(int baseMaxAmmo, float factor);
/// An upgraded maximum health: maximum / previous * value; the maximum as it is when the
/// previous value is 0 (or not a number).
float upgradedMaxHealth(float maxHealth, float previous, float value);
/// The slide of a blocked move w along a wall of normal n: w - n (w . n).
vec3 slideAlong(const vec3& w, const vec3& n);

class PlayerCombatCharacterEntity : public CombatCharacterEntity,
                                    public PlayerProgress,
                                    public IPlayerShotCredit,
                                    public IPlayerKillCredit {
public:
    /// The player at (x, y, z) with its guns, specials and script; with a body animation also
    /// its animation set (and the spawn offset). Its progress comes from the profile's
    /// adventure save; the level boost applies at once. Becomes its controller's owner.
    PlayerCombatCharacterEntity(ICharacterController* controller, AESprite* body, float x, float y, float z);
    ~PlayerCombatCharacterEntity() override;

    /// One step (see the header); nothing without an animation set.
    void update() override;
    /// The current weapon and special, then the body and its faint copy (or the death).
    void draw() override;
    /// Loses `amount` (no immunity) unless dying; at 0 the death starts and the state is saved.
    void takeDamage(int amount, int flags, bool withEffects) override;
    /// The combat selection, then the slot's animations; a changed weapon's looping sound stops.
    void selectWeapon(int index, int addAmmo) override;
    /// Rescales every gun's interval and retints and re-speeds the animations.
    void onIceFactorChanged(float previous, float current) override;
    /// Moves the player to p and places its body, legs and death there.
    virtual void setPosition(const vec3& p);

    /// One more bought level of upgrade `id` (0..19).
    void incUpgradeLevel(int id);
    /// Stores the values of upgrade `id` (0..19) and applies value1.
    void applyUpgrade(int id, float value1, float value2, float value3);
    /// From level 37 (finished) to 99: every shot modifier filled by 30 and kept for good.
    void applyLevelBoost();
    /// Turns the upper body, pose, fire and death animations to the aim and the legs to the
    /// movement; sets directionalSpeed.
    void updateFacing();
    /// The level the specials' targets lived in is gone: they forget them.
    void forgetSpecialTargets();

    // The player's side of a shot's hit.
    void onShotResult(bool hit) override { PlayerProgress::onShotResult(hit); }
    bool hasAchievement(const char* name) override { return PlayerProgress::hasAchievement(name); }
    void unlockAchievementByName(const char* name) override { PlayerProgress::unlockAchievementByName(name); }
    // The kill credit enemies report.
    void onEnemyKilled(int enemyType, int flags) override { PlayerProgress::onEnemyKilled(enemyType, flags); }

    vec3 aimDirection{};
    std::unique_ptr<PlayerAnimationSet> animations;
    vec3 spawnOffset{150.0f, 30.0f, 0.0f};
    bool isMoving = false;
    bool permanentModifiers = false;
    /// 0 the clodhopper (ExplosionWeapon), 1 the glove (LightningWeapon), 2 the skullcap
    /// (MindControlWeapon); owned.
    WeaponEntity* specials[3] = {};
    /// One of specials, or null until a special pickup.
    WeaponEntity* currentSpecial = nullptr;
    float upgradeValues[kUpgradeCount][3];
    int regenCounter = 0;
    u8 itemHelpShown[kItemHelpCount] = {};
    int modifierCaps[3] = {30, 30, 30};
    int modifierShots[3] = {0, 0, 0};
    /// isoViewMatrix applied to the origin: the offset of the faint second drawing.
    vec3 isoOrigin{};
    /// The death step has run (it runs once).
    bool deathReported = false;

private:
    void move();
    void attack();
    void fireWeapon();
    void updateStatusEmitter();
    void reportDeath();
};

/// The one live player; null when there is none. A registry clear deletes the registered
/// player and sets this to null. The world folders below this one read it as an entity
/// through playerEntity() (world/entity/player_entity.h).
extern PlayerCombatCharacterEntity* thePlayer;
