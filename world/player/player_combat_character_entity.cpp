/*
 * Runs the player character: the controller states its wishes, then the player moves by collision
 * sweep, aims, fires and poses its layered animations. The order in update() matters: the
 * controller runs before its throttle and aim are read, and facing comes after attack(), which may
 * switch the weapon and the upper body. Death spans several steps: takeDamage() starts the
 * animation, update() waits until it stops, and reportDeath() informs the game services once.
 * Upgrade values are stored per id; movement and regeneration read them directly, while health and
 * gun upgrades are also written into maxHealth and the weapons.
 */
#include "world/player/player_combat_character_entity.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/iso_view.h"
#include "save/save_data.h"
#include "world/ai/character_controller.h"
#include "world/campaign_state.h"
#include "world/combat/coil_gun_weapon_entity.h"
#include "world/combat/combat_effects.h"
#include "world/combat/crossbow_weapon_entity.h"
#include "world/combat/explosion_weapon.h"
#include "world/combat/flame_thrower_weapon_entity.h"
#include "world/combat/grenade_launcher_weapon_entity.h"
#include "world/combat/ice_beam_weapon_entity.h"
#include "world/combat/lightning_weapon.h"
#include "world/combat/machinegun_weapon_entity.h"
#include "world/combat/mind_control_weapon.h"
#include "world/combat/player_guns.h"
#include "world/entity/player_entity.h"
#include "world/game_services.h"
#include "world/particles/particle_system.h"
#include "world/player/player_facing.h"

namespace {

constexpr const char* kIcyFeetPath = "game/data/particles/icyfeet.psi";
constexpr const char* kIcyFeetImage = "game/data/images/particles/particle5.png";
constexpr const char* kOnFirePath = "game/data/particles/on_fire.psi";
constexpr const char* kOnFireImage = "game/data/images/particles/flameparticle.png";

// The hit mask the player fires with: enemy bodies.
constexpr int kPlayerHitMask = 8;
constexpr int kStartHealth = 1125;
// Upgrade ids read where they are used.
constexpr int kUpgradeMovement = 0;
constexpr int kUpgradeMaxHealth = 1;
constexpr int kUpgradeRegeneration = 10;

// Where the body and its animations stand relative to the player's position.
constexpr vec3 kBodyOffset{0.0f, -25.0f, -0.3f};
constexpr vec3 kLegsOffset{0.0f, -25.0f, 0.0f};
// The faint second drawing of the body.
constexpr float kGhostOpacity = 0.4f;

void place(AESprite* a, const vec3& at, const vec3& position) {
    if (!a) return;
    a->setPosition(at);
    a->setDrawOffset(position);
}

// Controller vectors keep the second ground axis in y, so (0, 1, 0) becomes (0, 0, 1) in the world
// and the input's own z is dropped.
vec3 groundOf(const vec3& v) { return {v.x, 0.0f, v.y}; }

// A registry clear deletes the registered player whatever its flags, and `thePlayer` must not
// outlive it: the watcher hears of the player's removal before anything is deleted.
class PlayerRemoval final : public RegistryWatcher {
public:
    PlayerRemoval() { EntityRegistery::addWatcher(this); }
    ~PlayerRemoval() override { EntityRegistery::removeWatcher(this); }
    void entityLeaving(GameEntity* e) override {
        if (!thePlayer || e != thePlayer) return;
        thePlayer = nullptr;
        e->ownedByRegistry = 1;
    }
};

PlayerRemoval playerRemoval;

} // namespace

// The constructor does not set this pointer; PlayerRemoval clears it when the registry announces
// that the player is leaving. Null means there is no current player.
PlayerCombatCharacterEntity* thePlayer = nullptr;

GameEntity* playerEntity() { return thePlayer; }

// Maps an upgrade id to the weapon slot whose damage it scales. The last two do not follow the id
// order: 18 belongs to slot 4 and 16 to slot 5. The result -1 lets applyUpgrade() try the next
// kind.
int damageUpgradeSlot(int id) {
    switch (id) {
    case 2: return 0;
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 18: return 4;
    case 16: return 5;
    default: return -1;
    }
}

int ammoUpgradeSlot(int id) {
    switch (id) {
    case 3: return 0;
    case 5: return 1;
    case 7: return 2;
    case 9: return 3;
    case 19: return 4;
    case 17: return 5;
    default: return -1;
    }
}

// Ids 12..15 give slots 0..3, so slots 4 and 5 have no rate upgrade.
int rateUpgradeSlot(int id) { return id >= 12 && id <= 15 ? id - 12 : -1; }

int upgradedMaxAmmo(int baseMaxAmmo, float factor) {
    // Scaling "unlimited" would give another negative count or 0, and 0 would leave the
    // weapon empty for good while it never counts as out of ammunition.
    if (baseMaxAmmo < 0) return baseMaxAmmo;
    // The fraction is dropped: 25 rounds at factor 1.5 give 37.
    return truncatedInt(static_cast<float>(baseMaxAmmo) * factor);
}

// No base value is kept for health, so the previous factor is divided out before the new one goes
// in: 1125 at factor 1 becomes 2250 at 2, and 3375 at 3, not 6750. A previous factor of 0 or NaN
// leaves the maximum as it is.
float upgradedMaxHealth(float maxHealth, float previous, float value) {
    if (!(previous != 0.0f) || std::isnan(previous)) return maxHealth;
    return maxHealth / previous * value;
}

// Removes the part of w that points along n, which must have unit length: w (3, 0, 4) against n
// (1, 0, 0) leaves (0, 0, 4).
vec3 slideAlong(const vec3& w, const vec3& n) { return vec3Sub(w, vec3Scale(n, vec3Dot(w, n))); }

PlayerCombatCharacterEntity::PlayerCombatCharacterEntity(ICharacterController* controller, AESprite* body, float x,
                                                         float y, float z)
    : CombatCharacterEntity(controller, body, x, y, z) {
    iceFloor = 0.25f;
    baseSpeed = 0.03f;
    // A factor of 1 is neutral for movement, and it gives the first health upgrade a nonzero value
    // to divide by.
    for (auto& values : upgradeValues) values[0] = values[1] = values[2] = 1.0f;
    // The controller was made while the previous player still lived.
    if (controller) controller->owner = this;

    aimDirection = {1.0f, 1.0f, 0.0f};
    vec3Normalize(aimDirection);

    if (body) {
        // The campaign is read once, here; a later change of currentCampaign does not change the
        // loaded character. Without a body there is no set, and update() and draw() return at
        // once.
        animations = std::make_unique<PlayerAnimationSet>(body, currentCampaign);
        placeAt(vec3Add(position, spawnOffset));
        for (AESprite* a :
             {animations->baseBody, animations->legs, animations->death, animations->pose, animations->fire})
            a->setDrawOffset(position);
    }

    auto** guns = new WeaponEntity*[kPlayerWeaponSlots];
    guns[3] = new GrenadeLauncherWeaponEntity(0, 0, 0, 100);
    guns[0] = new CrossbowWeaponEntity(0, 0, 0, 100);
    guns[1] = new CoilGunWeaponEntity(0, 0, 0, 100);
    guns[2] = new MachinegunWeaponEntity(5, 5, 35, 100);
    guns[4] = new FlameThrowerWeaponEntity(0, 0, 0, 30);
    guns[5] = new IceBeamWeaponEntity(0, 0, 0, 30);
    setWeapons(guns, kPlayerWeaponSlots);
    specials[0] = new ExplosionWeapon(50, 0, 10, 400, 400, 0, 0, 0, 500);
    specials[1] = new LightningWeapon(0, 10, 500, 500, 0, 0, 0, 500);
    specials[2] = new MindControlWeapon(0, 0, 0, 500);

    health = maxHealth = static_cast<float>(kStartHealth);
    team = kTeamPlayer;
    isoOrigin = mat4TransformPoint(isoViewMatrix, {});

    // Loading comes after the guns, specials and starting health are in place, because
    // applyUpgrade() writes straight into the weapons and maxHealth.
    loadState(*AdventureSaveDataC::getInstance());
    entryFromSave = true;

    // Placed after loadState() so that survival play starts with no money and difficulty 1,
    // whatever the load left there.
    if (gameServices && gameServices->nextContextMode() != 0) {
        money = 0;
        currentDifficulty = 1;
        std::printf("In survivor mode..\n");
    } else {
        std::printf("In adventure mode..\n");
    }
    applyLevelBoost();
}

PlayerCombatCharacterEntity::~PlayerCombatCharacterEntity() {
    // The entity's sprite is one of the set's; the set deletes each animation once.
    sprite = nullptr;
    animations.reset();
    for (WeaponEntity*& special : specials) {
        delete special;
        special = nullptr;
    }
    currentSpecial = nullptr;
}

// ---- one step

void PlayerCombatCharacterEntity::update() {
    if (!animations) return;
    PlayerAnimationSet& a = *animations;
    if (currentWeapon) currentWeapon->update();
    if (currentSpecial) currentSpecial->update();
    // Must run before throttle, aim and the fire requests are read below, or the step would act on
    // the previous step's input.
    if (progress != kProgressNoControl && controller) controller->update();
    isFiring = false;

    if (health > 0.0f && (frozen || burning)) updateStatusEffects(0.0f, 0.0f);
    updateStatusEmitter();

    isMoving = controller && controller->throttle > kFloatEpsilon && health > 0.0f && progress != kProgressNoControl;
    if (isMoving) move();

    place(a.fire, kBodyOffset, position);
    // Advanced before attack(), so a fire animation started by a shot in this step first advances
    // in the next one.
    a.fire->update();

    if (controller) {
        aimDirection = groundOf(controller->aim);
        vec3Normalize(aimDirection);
    }
    attack();

    // Fetched only after attack(), since an empty gun there can switch the weapon and with it the
    // sprite.
    AESprite* body = animation();
    place(body, kBodyOffset, position);
    if (isMoving && body) body->update();
    place(a.pose, kBodyOffset, position);
    a.pose->update();
    place(a.legs, kLegsOffset, position);
    if (isMoving) a.legs->update();
    updateFacing();

    if (health > 0.0f) {
        ++regenCounter;
        // The second value is the interval in steps, the first a percentage of maximum health.
        // With 2 percent, an interval of 60 and a maximum of 1125, each 60th step heals 22 (22.5
        // truncated). The test for a positive interval also keeps the modulo from dividing by 0.
        const int interval = truncatedInt(upgradeValues[kUpgradeRegeneration][1]);
        if (interval > 0 && regenCounter % interval == 0)
            heal(truncatedInt(upgradeValues[kUpgradeRegeneration][0] * maxHealth / 100.0f));
    }

    place(a.death, kLegsOffset, position);
    a.death->update();
    // The animation is also not playing while the player lives, so the health test is needed to
    // tell a finished death from one that has not begun.
    if (!a.death->playing_ && health <= 0.0f) reportDeath();
}

void PlayerCombatCharacterEntity::updateStatusEmitter() {
    const bool showing = health > 0.0f && (frozen || burning);
    if (!showing) {
        if (statusEmitter.holding()) statusEmitter.stop();
        return;
    }
    if (!inGameContext()) return;
    if (HGE::hgeParticleSystem* e = statusEmitter.get()) {
        // Passing false leaves the live particles where they are, so the effect trails behind a
        // moving player instead of being dragged along.
        e->moveTo(position.x, 20.0f + 10.0f * randomFloat(), position.z, false);
        return;
    }
    // Nothing held, or what was held went back to the pool.
    statusEmitter.forget();
    const vec3 at{position.x, 30.0f, position.z};
    // Ice is tested first and wins when both factors are below 0.5. If neither is, nothing is
    // spawned and the test runs again next step, so a weak effect can be flagged without showing
    // particles.
    if (iceFactor < 0.5f) spawnEffect(at, kIcyFeetPath, kIcyFeetImage, &statusEmitter);
    else if (fireFactor < 0.5f) spawnEffect(at, kOnFirePath, kOnFireImage, &statusEmitter);
}

// Called only while isMoving holds, which guarantees a controller. With throttle 50, base speed
// 0.03, no directional part and the other factors at 1, a step covers 1.5 units; asking to fire
// cuts that to 1.275 and the legs' speed from 10 to 8.5. directionalSpeed comes from the previous
// step's updateFacing().
void PlayerCombatCharacterEntity::move() {
    float m = currentWeapon ? currentWeapon->moveFactor : 1.0f;
    if (controller->wantsToFire()) m *= 0.85f;
    const float u0 = upgradeValues[kUpgradeMovement][0];
    const float legsSpeed = u0 * m * 10.0f * iceFactor;
    if (legsSpeed != 0.0f) animations->legs->speed_ = legsSpeed;

    const float step = controller->throttle * iceFactor * (baseSpeed + directionalSpeed) * m * u0;
    const vec3 target = vec3Add(position, vec3Scale(groundOf(controller->moveDir), step));
    // The starting value has squared length 3, which no unit normal has. If the sweep leaves it
    // untouched, the length test below fails and no slide is tried against a surface that was
    // never reported.
    vec3 n{1.0f, 1.0f, 1.0f};
    vec3 end = EntityRegistery::sweepMove(kMaskSensor | kMaskBlocksPlayer, this, target, &n);
    // Stopped where it stood against something: slide along it, touching no sensor.
    if (vec3LengthSq(vec3Sub(end, position)) < kFloatEpsilon && vec3LengthSq(n) <= 1.0f) {
        // Only the distance not yet covered is turned along the surface, so sliding never adds to
        // the step's length.
        const vec3 along = slideAlong(vec3Sub(target, end), n);
        end = EntityRegistery::sweepMove(kMaskBlocksPlayer, this, vec3Add(end, along), &n);
    }
    EntityRegistery::moveEntity(this, end);
}

// Relies on update() having set aimDirection for this step. A special request is looked at before
// the trigger, so holding both never fires the gun in the same step.
void PlayerCombatCharacterEntity::attack() {
    if (!controller || !(health > 0.0f)) return;
    if (controller->specialRequested) {
        // A special request takes the step, whether or not the special fires.
        if (currentSpecial && currentSpecial->rateMultiplier * currentSpecial->interval -
                                      static_cast<float>(currentSpecial->cooldownCounter) ==
                                  0.0f) {
            currentSpecial->trigger(vec3Add(position, {0.0f, 93.0f, 0.0f}), aimDirection, this, kPlayerHitMask);
            // The screen flash belongs to the explosion in slot 0; the other specials fire without
            // it.
            if (currentSpecial == specials[0] && gameServices) gameServices->startFlash(1.25f);
        }
        return;
    }
    if (controller->wantsToFire()) fireWeapon();
}

void PlayerCombatCharacterEntity::fireWeapon() {
    if (!currentWeapon) return;
    if (currentWeapon->isOutOfAmmo()) {
        // Searches from the highest slot down, so slot 5 is preferred over slot 0. If all guns are
        // empty, the current one stays selected.
        for (int slot = kPlayerWeaponSlots - 1; slot >= 0; --slot) {
            if (weapons[slot] && !weapons[slot]->isOutOfAmmo()) {
                selectWeapon(slot, 0);
                break;
            }
        }
    }
    // Bound only after the possible switch above; taken earlier, it would still refer to the empty
    // gun.
    WeaponEntity& w = *currentWeapon;
    // Ready once less than one count of the scaled interval remains. An interval of 35 at rate 0.5
    // makes 17.5: a counter of 16 leaves 1.5 and waits, 17 leaves 0.5 and fires.
    if (!(w.rateMultiplier * w.interval - static_cast<float>(w.cooldownCounter) < 1.0f)) return;

    playAnimation(animations->fire);
    w.trigger(vec3Add(position, muzzleOffset(animations->pose)), aimDirection, this, kPlayerHitMask);
    if (modifiers & kModifierClone) {
        // The reversed second shot costs nothing.
        w.ammo = std::min(w.ammo + 1, w.maxAmmo);
        // Raised only around the second trigger, so the weapon can tell the reversed shot from the
        // ordinary one.
        w.cloneShot = 1;
        w.trigger(vec3Add(position, muzzleOffset(animations->pose)), vec3Scale(aimDirection, -1.0f), this,
                  kPlayerHitMask);
        w.cloneShot = 0;
    }
    isFiring = true;
    // Permanent modifiers skip the countdown below, so their shot counts never fall and their bits
    // stay set.
    if (permanentModifiers) return;
    const int used = w.consumeShots();
    for (int i = 0; i < 3; ++i) {
        // The same number of shots comes off all three counters, and a counter at 0 clears its
        // bit. With 3 used, counters of 30, 2 and 0 become 27, 0 and 0, which leaves only the
        // first modifier active.
        modifierShots[i] = std::max(0, modifierShots[i] - used);
        if (modifierShots[i] == 0) modifiers &= ~kShotModifiers[i];
    }
}

void PlayerCombatCharacterEntity::reportDeath() {
    // update() gets here in each step after the death animation has ended; this flag keeps the
    // saving, the menu and the change of context to a single run.
    if (deathReported) return;
    deathReported = true;
    // Moves progress off the value that disables control before it is passed on as the next index.
    if (progress == kProgressNoControl) progress = kProgressNoControl + 1;
    if (!gameServices) return;
    gameServices->setNextIndex(progress);
    gameServices->clearScreenShakes();
    if (gameServices->currentContextMode() == 1) {
        saveSurvival();
        gameServices->showLoseMenu();
    } else {
        gameServices->finishCurrentContext();
    }
}

// ---- facing and drawing

void PlayerCombatCharacterEntity::updateFacing() {
    if (!animations) return;
    PlayerAnimationSet& a = *animations;
    const int row = upperBodyRow(aimDirection);
    // A death animation that is already playing keeps the direction it started in; otherwise it
    // follows the aim, so it is turned correctly when it starts.
    if (!a.death->playing_) a.death->selectComposition(row);
    a.pose->selectComposition(row);
    playAnimation(a.pose);
    if (a.fire->playing_) {
        // Turned without restarting its frames.
        const int frame = static_cast<int>(a.fire->frame_);
        a.fire->selectComposition(row);
        a.fire->setFrame(frame);
        playAnimation(a.fire);
    }
    setAnimation(row, false, true, false);
    if (AESprite* body = animation(); body && !body->playing_) playAnimation(body);

    // The fallback without a controller equals what movementDirection() yields for no key, (0, 1,
    // 0), once it is laid on the ground.
    vec3 m = controller ? groundOf(controller->moveDir) : vec3{0.0f, 0.0f, 1.0f};
    vec3Normalize(m);
    const bool backwards = walksBackwards(aimDirection, m);
    const int legsComposition = legsRow(m, backwards);
    // The legs' composition is selected again only when the row changes, so a steady walk is not
    // interrupted at each step.
    if (legsComposition != a.legs->compositionIndex_) {
        a.legs->selectComposition(legsComposition);
        playAnimation(a.legs);
    } else if (!a.legs->playing_) {
        playAnimation(a.legs);
    }
    // Walking against the aim runs the leg frames in reverse.
    a.legs->step_ = backwards ? -1 : 1;
    directionalSpeed = directionalSpeedFor(facingAngle(m.x), baseSpeed);
}

void PlayerCombatCharacterEntity::draw() {
    if (!animations) return;
    PlayerAnimationSet& a = *animations;
    if (currentWeapon) currentWeapon->draw();
    if (currentSpecial) currentSpecial->draw();
    if (a.death->playing_) {
        a.death->render();
        a.death->opacity_ = kGhostOpacity;
        a.death->render();
        return;
    }
    // While a shot's animation plays it takes the place of the idle pose; the two are never drawn
    // together.
    AESprite* pose = a.fire->playing_ ? a.fire : a.pose;
    AESprite* layers[3] = {a.legs, animation(), pose};
    for (AESprite* s : layers)
        if (s) s->render();
    for (AESprite* s : layers) {
        if (!s) continue;
        // Kept and put back after the second pass; otherwise isoOrigin would add up over repeated
        // draws with no update between them.
        const vec3 offset = s->drawOffset_;
        s->opacity_ = kGhostOpacity;
        s->setDrawOffset(vec3Add(offset, isoOrigin));
        s->render();
        s->setDrawOffset(offset);
    }
}

void PlayerCombatCharacterEntity::setPosition(const vec3& p) {
    EntityRegistery::moveEntity(this, p);
    if (!animations) return;
    for (AESprite* a : {animation(), animations->legs, animations->death}) place(a, kBodyOffset, p);
}

// ---- damage and weapons

void PlayerCombatCharacterEntity::takeDamage(int amount, int, bool) {
    // Hits during the death animation are ignored, so it is not restarted and the state is not
    // saved again.
    if (animations && animations->death->playing_) return;
    health -= static_cast<float>(amount);
    achievementScript.takeDamage();
    if (health > 0.0f) return;
    if (animations && !animations->death->playing_) {
        // Looping must be off: update() reports the death only once this animation stops playing.
        animations->death->setLooping(false);
        playAnimation(animations->death);
    }
    health = 0.0f;
    saveState();
}

void PlayerCombatCharacterEntity::selectWeapon(int index, int addAmmo) {
    // Remembered before the base class changes currentWeapon, so the sound check below can compare
    // the two.
    WeaponEntity* old = currentWeapon;
    CombatCharacterEntity::selectWeapon(index, addAmmo);
    // The range test matters for the sprite: upperBody() answers an invalid slot with the base
    // body, which would then no longer match the weapon in use.
    if (index >= 0 && index < kPlayerWeaponSlots && animations) {
        animations->selectSlot(index);
        sprite = animations->upperBody(index);
    }
    // A looping flame or ice sound ends with its weapon.
    if (old && old != currentWeapon && old->fireSound.voice >= 0) {
        old->fireSound.stop();
        old->fireSound.voice = -1;
    }
}

void PlayerCombatCharacterEntity::onIceFactorChanged(float previous, float current) {
    // Both factors must be positive because the scaling divides by the previous one; written this
    // way, the tests also reject NaN.
    if (!(previous > 0.0f) || !(current > 0.0f) || previous == current) return;
    // All guns are rescaled, not just the current one, so a later weapon switch finds an interval
    // that matches the present ice factor.
    for (int i = 0; i < weaponCount; ++i)
        if (weapons[i]) weapons[i]->interval = iceScaledInterval(weapons[i]->interval, previous, current);
    if (animations) animations->applyIceFactor(previous, current);
}

// ---- upgrades

void PlayerCombatCharacterEntity::incUpgradeLevel(int id) {
    if (id >= 0 && id < kUpgradeCount) ++upgradeLevels[id];
}

void PlayerCombatCharacterEntity::applyUpgrade(int id, float value1, float value2, float value3) {
    if (id < 0 || id >= kUpgradeCount) return;
    // Read before the values are overwritten, because the health upgrade has to divide the old
    // factor out.
    const float previous = upgradeValues[id][0];
    upgradeValues[id][0] = value1;
    upgradeValues[id][1] = value2;
    upgradeValues[id][2] = value3;
    if (id == kUpgradeMaxHealth) {
        maxHealth = upgradedMaxHealth(maxHealth, previous, value1);
        return;
    }
    // Turns -1 or a slot beyond the weapon count into null, so an id that is no gun upgrade falls
    // through all three branches. Movement (0) and regeneration (10) do so and are only stored.
    auto gun = [&](int slot) -> WeaponEntity* { return slot >= 0 && slot < weaponCount ? weapons[slot] : nullptr; };
    if (WeaponEntity* w = gun(damageUpgradeSlot(id))) {
        // Damage is reset to its base before scaling, so a new factor replaces the old one: base
        // 10 raised by 1.2 and later by 1.5 ends at 15, not 18.
        w->minDamage = w->baseMinDamage;
        w->maxDamage = w->baseMaxDamage;
        w->scaleDamage(value1);
    } else if (WeaponEntity* w = gun(ammoUpgradeSlot(id))) {
        w->maxAmmo = upgradedMaxAmmo(w->baseMaxAmmo, value1);
    } else if (WeaponEntity* w = gun(rateUpgradeSlot(id))) {
        w->rateMultiplier = value1;
    }
}

void PlayerCombatCharacterEntity::applyLevelBoost() {
    if (!levelBoostApplies(progress, progressFinished)) return;
    // Adds 30 shots up to each modifier's cap: 10 becomes 40 under a cap of 50, while 30 stops at
    // 50.
    for (int i = 0; i < 3; ++i) modifierShots[i] = std::min(modifierShots[i] + 30, modifierCaps[i]);
    modifiers |= kModifierAcid | kModifierBounce | kModifierClone;
    permanentModifiers = true;
}

void PlayerCombatCharacterEntity::forgetSpecialTargets() {
    // The casts follow the order in which the constructor fills the specials; an empty slot or one
    // of another type gives null and is skipped.
    if (auto* e = dynamic_cast<ExplosionWeapon*>(specials[0])) e->forgetTargets();
    if (auto* l = dynamic_cast<LightningWeapon*>(specials[1])) l->forgetTargets();
    if (auto* m = dynamic_cast<MindControlWeapon*>(specials[2])) m->forgetTargets();
}
