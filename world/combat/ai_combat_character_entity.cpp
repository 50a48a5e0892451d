/*
 * Runs an armed enemy from set-up through fighting and death to its reuse from the pool. setupType
 * reads the script's numbers and, for a new type, builds the weapon and animations from them. Each
 * update goes from status effects through the controller's steering and the move to the attack,
 * and ends near faceDirection, which starts the attack or death animation. Damage may arrive
 * between steps and starts an ordinary enemy's death at once. The shared state is isFiring and
 * weaponReady for an attack, frozen and iceFactor for the look and kind of death, and dying, which
 * isFinished requires before the enemy counts as done.
 */
#include "world/combat/ai_combat_character_entity.h"

#include <cmath>

#include "engine/core/random.h"
#include "script/ilua_dv_context.h"
#include "world/ai/ai_character_controller.h"
#include "world/combat/combat_effects.h"
#include "world/combat/enemy_range_weapon_entity.h"
#include "world/combat/explosion_weapon.h"
#include "world/combat/ice_spike_weapon_entity.h"
#include "world/combat/lightning_weapon.h"
#include "world/combat/player_kill_credit.h"
#include "world/combat/trace_weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/entity/player_entity.h"
#include "world/game_services.h"
#include "world/particles/particle_system.h"

namespace {

constexpr const char* kAnimFolder = "game/data/compress/xml_bin/";
constexpr const char* kShatterDeath = "game/data/compress/xml_bin/freezeshatter.bin";
constexpr const char* kBlastDeath = "game/data/compress/xml_bin/fastzombiedeath.bin";
// The squared distance below which a move does not count as one (the single-precision epsilon).
constexpr float kMovedSq = 1.1920929e-07f;

std::string animPath(const std::string& type, const char* kind) { return kAnimFolder + type + kind + ".bin"; }

AESprite* makeAnim(const std::string& path, const vec3& at) {
    auto* a = new AESprite(path.c_str(), true, true);
    a->setDrawOffset(at);
    return a;
}

// Channels run from 0 to 255, and alpha is put back to full each time. Null is accepted because an
// enemy of no known type has no animations.
void tint(AESprite* a, float r, float g, float b) {
    if (!a) return;
    a->tint_[0] = r;
    a->tint_[1] = g;
    a->tint_[2] = b;
    a->tint_[3] = 255.0f;
}

// A product of zero is not stored: later changes multiply the current speed, so a zero could not
// be scaled back up. Slowing by 0.25 and later scaling by 4 restores the original speed.
void scaleSpeed(AESprite* a, float factor) {
    if (!a) return;
    const float v = a->speed_ * factor;
    if (v != 0.0f) a->speed_ = v;
}

} // namespace

// The result is centred on 1: a spread of 0.3 gives 0.85 at r = 0 and approaches 1.15 as r nears
// 1.
float scriptScatter(float r, float spread) { return 1.0f + (r * spread - spread / 2.0f); }

// The angle is unsigned, 0 to 180, so directions on both sides of the reference share it and
// zAboveX picks the side. At 90 degrees the row is 3 with z above x and 4 otherwise; near 0 and
// 180 the two sides meet in one row, 5 and 0.
int facingRow(float a, bool zAboveX) {
    if (a < 22.0f) return 5;
    if (a < 67.0f) return zAboveX ? 6 : 7;
    if (a < 112.0f) return zAboveX ? 3 : 4;
    if (a < 157.0f) return zAboveX ? 1 : 2;
    return 0;
}

AICombatCharacterEntity::AICombatCharacterEntity(AICharacterController* c, const std::string& typeName, float x,
                                                 float y, float z, SpawnPoint* spawnPoint_)
    : CombatCharacterEntity(c, nullptr, x, y, z), spawnPoint(spawnPoint_) {
    facing = {1.0f, 1.0f, 0.0f};
    vec3Normalize(facing);
    // Between -45 and 45 degrees, drawn once and kept through pooling. moveTarget turns a blocked
    // move by it, so enemies stuck on each other tend to part in different directions.
    headingOffset = randomFloat() * 90.0f - 45.0f;
    baseSpeed = kDefaultBaseSpeed;
    iceFloor = 0.1f;
    fireFloor = 0.25f;
    setActive(true);
    collisionMask = kMaskEnemyBody;
    // This pistol stays in use if the type name is unknown, since setupType then returns before it
    // makes a weapon.
    setWeapons(
        new WeaponEntity* [1] { new Pistol(1, 1, 0, 0, 0, 60) }, 1);
    health = 0.0f;
    team = kTeamEnemy;
    radarKind = 1;
    // Last, because setupType hands the current fields to the script hooks and would otherwise see
    // unset values. Virtual calls made from here, such as setCharmed, reach this class's versions
    // and not those of a derived kind.
    setupType(typeName);
}

AICombatCharacterEntity::~AICombatCharacterEntity() {
    delete deathAnim;
    delete attackAnim;
}

AICharacterController* AICombatCharacterEntity::ai() const { return dynamic_cast<AICharacterController*>(controller); }

float AICombatCharacterEntity::attackHeight() const {
    return attackAnim ? static_cast<float>(attackAnim->getCompositionHeaderValue()) : 0.0f;
}

void AICombatCharacterEntity::setBox(float width, float depth) { EntityRegistery::setEntityBox(this, width, depth); }

void AICombatCharacterEntity::applySize() { setBox(static_cast<float>(bodyWidth), static_cast<float>(bodyDepth)); }

// ---- set-up

void AICombatCharacterEntity::setCharmed(bool on) {
    // The controller's flag, the team and the collision mask change together; with one left
    // behind, targeting and hits would disagree about the enemy's side.
    if (AICharacterController* c = ai()) c->charmed = on ? 1 : 0;
    EntityRegistery::setTeam(this, on ? kTeamPlayer : kTeamEnemy);
    EntityRegistery::setCollisionMask(this, on ? kMaskPlayerBody : kMaskEnemyBody);
}

void AICombatCharacterEntity::loadScriptInfo(int* rangedValue, int* weaponDamage) {
    iLua_DV_Context* script = gameServices ? gameServices->contextScript() : nullptr;

    // Speed and sight start from the defaults at every set-up: the hook scales what it is
    // given even when the script has no value, so scaling the current numbers would grow
    // them at each reuse of a pooled enemy.
    EnemyInfo info;
    // Health, size and immunity go in at their present values, so whatever a hook leaves untouched
    // carries over from the previous set-up.
    info.health = health;
    info.moveSpeed = kDefaultBaseSpeed;
    info.sightRadius = kDefaultSightRadius;
    info.bodyDepth = bodyDepth;
    info.bodyWidth = bodyWidth;
    info.immunity = immunity;
    info.specialDeaths = specialDeaths != 0;
    if (script) {
        script->getEnemyInfo(name, info);
    } else {
        // Without a script the defaults are scaled here instead: speed 12 becomes 24 before the
        // scatter below.
        info.sightRadius *= 5.0f;
        info.moveSpeed *= 2.0f;
    }
    health = maxHealth = info.health;
    baseSpeed = info.moveSpeed;
    sightRadius = info.sightRadius;
    bodyDepth = info.bodyDepth;
    bodyWidth = info.bodyWidth;
    immunity = info.immunity;
    specialDeaths = info.specialDeaths ? 1 : 0;
    maxHealth = health;
    // Individual speeds spread by 15 percent either way: 12 becomes 10.2 up to 13.8.
    baseSpeed *= scriptScatter(randomFloat(), 0.3f);

    EnemyAttackInfo attack;
    // The weapon's damage and ranged value travel in and out through the caller's variables,
    // because a set-up that keeps the old weapon discards them.
    attack.damage = *weaponDamage;
    attack.attackRange = attackRange;
    attack.attackFrame = attackFrame;
    attack.rangedValue = *rangedValue;
    attack.projectileSound = projectileSound;
    attack.projectileImage = projectileImage;
    if (script) script->getEnemyAttackInfo(name, attack);
    *weaponDamage = attack.damage;
    attackRange = attack.attackRange;
    attackFrame = attack.attackFrame;
    *rangedValue = attack.rangedValue;
    projectileSound = attack.projectileSound;
    projectileImage = attack.projectileImage;

    EnemyBloodInfo blood;
    for (int i = 0; i < 3; ++i) blood.colour[i] = bloodColour[i];
    blood.pulseChance = bloodPulseChance;
    blood.decalOffset = decalOffset;
    if (script) script->getEnemyBloodInfo(name, blood);
    for (int i = 0; i < 3; ++i) bloodColour[i] = blood.colour[i];
    bloodPulseChance = blood.pulseChance;
    decalOffset = blood.decalOffset;

    // At this index the health becomes five times the player's maximum, cut to a whole number: 100
    // gives 500. maxHealth stays at the script's value.
    if (enemyType == kEnemyShadowLucas && gameServices && gameServices->isGameContextCurrent() &&
        gameServices->currentNextIndex() == 33 && playerEntity())
        health = static_cast<float>(static_cast<int>(5.0f * playerEntity()->maxHealth));

    // A range of 100 ends between 90 and 110. This runs before makeWeapon, so a ranged weapon is
    // built with the scattered range.
    attackRange *= scriptScatter(randomFloat(), 0.2f);
    applySize();
}

WeaponEntity* AICombatCharacterEntity::makeWeapon(int rangedValue, int weaponDamage) {
    WeaponEntity* w = nullptr;
    // A positive ranged value is the projectile speed and selects a ranged weapon; zero or the
    // default of -1 selects melee. The ranged flag set along the way tells fireWeapon whether to
    // start the shot at the muzzle.
    if (rangedValue > 0) {
        const float speed = static_cast<float>(rangedValue);
        if (enemyType == kEnemyGolem)
            w = new IceSpikeWeaponEntity(weaponDamage, weaponDamage, projectileImage.c_str(), projectileSound.c_str(),
                                         speed, 1.0f, 20.0f, 0.0f, 0.0f, attackRange);
        else
            w = new EnemyRangeWeaponEntity(15, weaponDamage, weaponDamage, projectileImage.c_str(),
                                           projectileSound.c_str(), speed, 1.0f, 20.0f, 0.0f, 0.0f, attackRange);
        if (enemyType == kEnemyIceGhoul || enemyType == kEnemyGolem) {
            w->elementFlags = kElementIce;
            w->effectDuration = 500;
        }
        ranged = 1;
        return w;
    }
    // Unlimited ammunition (-1) and a reach of 60 for every melee weapon.
    if (enemyType == kEnemyFastZombie)
        w = new ExplosionWeapon(15, -1, -1, weaponDamage, weaponDamage, 0.0f, 0.0f, 0.0f, 60.0f);
    else if (enemyType == kEnemyElectroZombie)
        w = new LightningWeapon(-1, -1, weaponDamage, weaponDamage, 0.0f, 0.0f, 0.0f, 60.0f);
    else {
        w = new Pistol(weaponDamage, weaponDamage, 0.0f, 0.0f, 0.0f, 60.0f);
        w->elementFlags = kElementPlain;
    }
    ranged = 0;
    return w;
}

// Overwrites the three pointers without deleting what they held, so the caller has to release the
// old animations first, as setupType does.
void AICombatCharacterEntity::loadAnimations() {
    deathAnim = makeAnim(animPath(name, "death"), position);
    attackAnim = makeAnim(animPath(name, "attack"), position);
    AESprite* walk = makeAnim(animPath(name, "walk"), position);
    walk->play();
    sprite = walk;
}

void AICombatCharacterEntity::setupType(const std::string& typeName) {
    // Traces of the previous life go first, whichever path follows: the charm, both emitters and
    // the run sound's once-only mark.
    setCharmed(false);
    effectEmitter.stop();
    statusEmitter.forget();
    runSoundPlayed = 0;
    // A pooled enemy's target may have been retired since it was pooled.
    if (AICharacterController* c = ai()) c->forgetLostTarget();

    const EnemyType t = enemyTypeIndex(typeName);
    if (t == kEnemyShadow || t == kEnemyGhost) layer = 3;
    else if (t != kEnemyNone) layer = 0;

    // With the same or an unknown type the two weapon values are read into throwaway variables, so
    // the existing weapon and animations stay and just the enemy's own numbers are refreshed.
    if (t == enemyType || t == kEnemyNone) {
        int ignoredRange = -1, ignoredDamage = 1;
        loadScriptInfo(&ignoredRange, &ignoredDamage);
        return;
    }
    // Type and name must be set before loadScriptInfo, which passes the name to the hooks and
    // tests the type. makeWeapon in turn needs the projectile image, sound and range that
    // loadScriptInfo stores.
    enemyType = t;
    name = typeName;
    delete deathAnim;
    delete attackAnim;
    delete sprite;
    deathAnim = attackAnim = nullptr;
    sprite = nullptr;
    int rangedValue = -1, weaponDamage = 1;
    loadScriptInfo(&rangedValue, &weaponDamage);

    setWeapons(
        new WeaponEntity* [1] { makeWeapon(rangedValue, weaponDamage) }, 1);
    loadAnimations();
    if (const char* attackSound = enemyAttackSound(t)) sounds[0].load(attackSound);
}

void AICombatCharacterEntity::setProjectileSpeedScale(float scale) {
    // A single space is the field's default and stands for no projectile image.
    if (projectileImage == " ") return;
    if (auto* w = dynamic_cast<EnemyRangeWeaponEntity*>(weaponCount > 0 ? weapons[0] : nullptr))
        w->setProjectileSpeedScale(scale);
}

void AICombatCharacterEntity::setAnimationSpeeds(float walk, float attack) {
    if (attackAnim && attack != 0.0f) attackAnim->speed_ = attack;
    if (walkAnim() && walk != 0.0f) walkAnim()->speed_ = walk;
}

// ---- one step

void AICombatCharacterEntity::removeFromPlay() {
    // Being inactive makes update return before faceDirection, so no death animation, sound or
    // reward follows. With dying set, isFinished can report the enemy done, and clearing targetFar
    // keeps the leash from firing again on reuse.
    setActive(false);
    dying = 1;
    setBox(0.0f, 0.0f);
    health = 0.0f;
    if (controller) controller->targetFar = 0;
    effectEmitter.stop();
}

void AICombatCharacterEntity::updateStatus() {
    // Death also ends the status particles; removeFromPlay relies on this, as it zeroes the health
    // just before this runs.
    if (!(health > 0.0f) || !(frozen || burning)) {
        statusEmitter.stop();
        return;
    }
    updateStatusEffects(0.0f, 0.0f);
    if (burning) {
        // Each burning step has a 20 percent chance to spread the fire and a 30 percent chance to
        // hurt; otherwise nothing happens. The damage grows as fireFactor falls: with fireFloor
        // 0.25 it is 0 at factor 1, 1 at 0.5 and 2 at 0.25.
        const float r = 10.0f * randomFloat();
        if (r < 2.0f) spreadFire();
        else if (r < 5.0f) takeDamage(static_cast<int>(2.0f * fireFloor / fireFactor), kElementFire, false);
    }
    if (!inGameContext()) return;
    const float h = attackHeight();
    HGE::hgeParticleSystem* e = statusEmitter.get();
    if (!e) {
        // Particles appear once a factor has dropped below 0.75, so a slight chill or singe shows
        // none. Ice is tested first and wins when both apply.
        if (iceFactor < 0.75f)
            spawnEffect({position.x, 30.0f, position.z}, "game/data/particles/icyfeet.psi",
                        "game/data/images/particles/particle5.png", &statusEmitter);
        else if (fireFactor < 0.75f)
            spawnEffect({position.x, position.y + h / 5.0f, position.z}, "game/data/particles/on_fire_longer.psi",
                        "game/data/images/particles/flameparticle.png", &statusEmitter);
        return;
    }
    const float r = randomFloat();
    if (frozen) e->moveTo(position.x, 10.0f * r + 20.0f, position.z, false);
    else if (burning) e->moveTo(position.x, position.y + h / 5.0f + 20.0f * r - 10.0f, position.z, false);
}

vec3 AICombatCharacterEntity::moveTarget() {
    // directionalSpeed comes from the previous step's faceDirection, since update moves before it
    // turns. The sum lies between one and two times baseSpeed, then shrinks with throttle and
    // iceFactor.
    const float s = controller->throttle * iceFactor * (directionalSpeed + baseSpeed);
    const vec3 pos = position;
    const vec3 d{pos.x + s * controller->moveDir.x, pos.y, pos.z + s * controller->moveDir.z};
    // Blocked means ending more than 1 unit short of the goal with a normal no longer than 1.
    // Normals start as (1, 1, 1), squared length 3, so one the sweep leaves untouched counts as no
    // obstacle.
    auto blocked = [&](const vec3& result, const vec3& normal) {
        return vec3LengthSq(vec3Sub(result, d)) > 1.0f && vec3LengthSq(normal) <= 1.0f;
    };
    // The rest of a blocked move, turned by this enemy's own angle.
    auto veered = [&](const vec3& reached) {
        // The direction comes from the part of the move that was cut off, but the full step s is
        // measured from the starting position, not from the point reached.
        vec3 dir = rotateOnGround(vec3Sub(d, reached), headingOffset);
        vec3Normalize(dir);
        return vec3Add(pos, vec3Scale(dir, s));
    };

    // The ghost is swept against enemy bodies alone, which lets it through walls; its veered point
    // is taken without a second sweep.
    if (enemyType == kEnemyGhost) {
        vec3 n{1, 1, 1};
        const vec3 r = EntityRegistery::sweepMove(kMaskEnemyBody, this, d, &n);
        return blocked(r, n) ? veered(r) : r;
    }
    vec3 n{1, 1, 1}, n2{1, 1, 1};
    // The walls-only sweep toward the same point comes from the same walk.
    vec3 second;
    bool secondGiven = false;
    const vec3 first = EntityRegistery::sweepMoveTwice(kMaskBlocksEnemies | kMaskEnemyBody, kMaskBlocksEnemies, this, d,
                                                       &n, &second, &n2, &secondGiven);
    // Three outcomes: a free path is taken as it is; if walls alone also block, the enemy goes as
    // far as the first sweep reached; otherwise another enemy is in the way and it veers around,
    // with walls still checked.
    if (!blocked(first, n)) return first;
    if (!secondGiven) second = EntityRegistery::sweepMove(kMaskBlocksEnemies, this, d, &n2);
    if (blocked(second, n2)) return EntityRegistery::sweepMove(kMaskBlocksEnemies, this, first, nullptr);
    return EntityRegistery::sweepMove(kMaskBlocksEnemies, this, veered(first), nullptr);
}

bool AICombatCharacterEntity::cooldownOver() const {
    // With interval 30 and multiplier 2 the counter must stand at exactly 60. No weapon counts as
    // not ready.
    if (!currentWeapon) return false;
    return currentWeapon->interval * currentWeapon->rateMultiplier -
               static_cast<float>(currentWeapon->cooldownCounter) ==
           0.0f;
}

void AICombatCharacterEntity::fireWeapon(GameEntity* shotOwner, int hitMask) {
    if (!currentWeapon) return;
    vec3 origin = position;
    if (ranged) origin = vec3Add(origin, muzzleOffset(attackAnim));
    currentWeapon->trigger(origin, facing, shotOwner, hitMask);
}

void AICombatCharacterEntity::beginStep() {
    // The status update below runs for inactive enemies too, so an enemy removed here loses its
    // status particles in the same step.
    if (active) {
        if (controller && controller->targetFar && leashed()) removeFromPlay();
        else if (enemyType == kEnemyVorar && gameServices && gameServices->levelCompleted()) removeFromPlay();
    }
    updateStatus();
}

void AICombatCharacterEntity::fireAttack() {
    // The fast zombie's blast has no owner and strikes enemies as well as the player's side; the
    // electro zombie's bolt strikes both too but carries its owner.
    if (enemyType == kEnemyFastZombie) fireWeapon(nullptr, kMaskEnemyBody | kMaskPlayerBody);
    else if (enemyType == kEnemyElectroZombie) fireWeapon(this, kMaskEnemyBody | kMaskPlayerBody);
    else fireWeapon(this, kMaskPlayerBody);
    sounds[0].play(1.0f);
}

void AICombatCharacterEntity::update() {
    beginStep();
    if (!active || !controller) return;

    if (currentWeapon) currentWeapon->update();
    controller->update();
    isFiring = false;

    // The target is computed even while the enemy is held in place, so moved tells whether it
    // would move, not whether it did.
    const vec3 to = moveTarget();
    const bool moved = vec3LengthSq(vec3Sub(to, position)) >= kMovedSq;
    AESprite* walk = walkAnim();
    if (moved && health > 0.0f && walk) walk->play();
    if (moved && enemyType == kEnemyFastZombie && !runSoundPlayed) {
        playSoundOnce("game/data/audio/sounds/fast_zombie_run.wav");
        runSoundPlayed = 1;
    }
    const bool attacking = attackAnim && attackAnim->playing_;
    const bool held = attacking || splitting();
    if (health > 0.0f && !held) EntityRegistery::moveEntity(this, to);

    // The aim freezes while an attack plays, so the shot leaves in the direction held when the
    // attack began.
    if (!held) facing = controller->aim;

    if (!weaponReady && cooldownOver()) weaponReady = 1;
    // Starting just raises isFiring; faceDirection below turns that into the playing animation.
    // The shot comes later, at attackFrame. Frames 12.0 and 12.5 both read as 12, so weaponReady
    // is cleared at the first to stop a second shot until the cooldown has run out again.
    if (controller->wantsToFire() && cooldownOver() && !attacking) {
        isFiring = true;
    } else if (weaponReady && attacking && static_cast<int>(attackAnim->frame_) == attackFrame) {
        weaponReady = 0;
        fireAttack();
    } else if (attacking) {
        summonStep();
    }

    // The height comes from the walk's own draw offset, so the sprites follow the enemy across the
    // ground without taking up changes in its y.
    const vec3 offset{position.x, walk ? walk->drawOffset_.y : position.y, position.z};
    if (walk) walk->setPosition({0.0f, 0.0f, -0.3f});
    if (deathAnim) deathAnim->setPosition({0.0f, 0.0f, 0.0f});
    if (attackAnim) attackAnim->setPosition({0.0f, 0.0f, -0.4f});
    for (AESprite* a : {walk, deathAnim, attackAnim})
        if (a) {
            a->setDrawOffset(offset);
            a->update();
        }
    splitStep(offset);

    // Comes after the attack decision because playFacing reads isFiring, and it also sets the
    // directionalSpeed of the next step.
    faceDirection(controller->moveDir);
    // Must follow faceDirection, which restarts a walk that is not playing and would undo the
    // pause.
    if (!moved && walk && holdsWalkAtRest()) walk->pause();

    if (HGE::hgeParticleSystem* charm = effectEmitter.get())
        charm->moveTo(position.x, position.y + attackHeight() / 2.0f, position.z, false);
}

// ---- facing

int AICombatCharacterEntity::turnTowards(vec3 dir) {
    vec3Normalize(dir);
    vec3 reference{-1.0f, 0.0f, -1.0f};
    vec3Normalize(reference);
    // The speed bonus is baseSpeed times the absolute cosine of the angle: with 12 it is 12 along
    // the reference diagonal or straight against it, about 8.5 at 45 degrees and 0 at 90.
    const float a = unitAngleDegrees(vec3Dot(dir, reference));
    directionalSpeed = std::fabs(baseSpeed * std::sin(degreesToRadians(a + 90.0f)));
    const int row = facingRow(a, dir.z > dir.x);
    return row;
}

void AICombatCharacterEntity::faceDirection(vec3 dir) {
    const int row = turnTowards(dir);
    if (health > 0.0f) playFacing(row);
    else startDeath(row);
}

void AICombatCharacterEntity::playFacing(int row) {
    AESprite* walk = walkAnim();
    if (attackAnim) {
        // isFiring lasts one step, so an attack takes its row when it starts and keeps it while
        // the walk's row goes on following the movement.
        if (row == attackAnim->compositionIndex_ || !isFiring) {
            if (isFiring) {
                if (!attackAnim->playing_) attackAnim->play();
            } else if (walk) {
                walk->visible_ = 1;
            }
        } else {
            attackAnim->play(row);
        }
    }
    if (!walk) return;
    if (walk->compositionIndex_ != row) {
        walk->play(row);
    } else if (!walk->playing_) {
        walk->play();
    }
}

void AICombatCharacterEntity::startDeath(int row) {
    // A dead enemy still reaches this each step through faceDirection; the guard keeps the sound,
    // the animation and the fast zombie's blast to a single run.
    if ((deathAnim && deathAnim->playing_) || dying) return;
    const bool oddRoll = enemyType == kEnemyZombie ? (rand15() & 1) != 0 : false;
    if (const char* s = enemyDeathSound(enemyType, oddRoll)) sounds[1].load(s);
    sounds[1].play(1.0f);
    if (walkAnim()) walkAnim()->stop();
    if (attackAnim) attackAnim->stop();
    if (deathAnim) deathAnim->play(row);
    dying = 1;
    // The fast zombie explodes as it dies, unless frozen (a shatter or a blast death).
    if (enemyType == kEnemyFastZombie && !frozen) fireWeapon(nullptr, kMaskEnemyBody | kMaskPlayerBody);
}

// ---- damage and death

void AICombatCharacterEntity::rewardKill(int flags) {
    // The cast yields null both when there is no player and when the player takes no credit; drops
    // and blood pulse do not depend on it.
    if (auto* credit = dynamic_cast<IPlayerKillCredit*>(playerEntity())) credit->onEnemyKilled(enemyType, flags);
    if (gameServices) {
        gameServices->dropRandomItem(position);
        gameServices->rollBloodPulse(bloodPulseChance);
    }
}

void AICombatCharacterEntity::replaceDeathAnim(const std::string& path) {
    // The new animation does not play yet. It has to be in place before startDeath, because
    // replacing a running one would cut the death short.
    delete deathAnim;
    deathAnim = makeAnim(path, position);
}

void AICombatCharacterEntity::takeDamage(int amount, int flags, bool) {
    // One shared bit is enough to reject the whole hit, including its other elements.
    if (flags & immunity) return;
    if (flags & kElementCharm) {
        setCharmed(true);
        effectEmitter.stop();
        spawnEffect({position.x, position.y + attackHeight() / 2.0f, position.z}, "game/data/particles/charm.psi",
                    "game/data/images/particles/particle.png", &effectEmitter);
        return;
    }
    // A dead enemy takes no further hits, so its rewards are not paid twice.
    if (!(health > 0.0f)) return;
    if (frozen && (flags & kElementIce)) {
        // A hit of 10 at iceFactor 0.5 costs 10 + 20 = 30. The test keeps the division away from
        // zero; at factor 0 an ice hit costs nothing.
        if (iceFactor > 0.0f) health -= static_cast<float>(amount) + static_cast<float>(amount) / iceFactor;
    } else {
        health -= static_cast<float>(amount);
    }
    if (health > 0.0f) return;

    // These bosses get no special death, reward or emptied box here; shadow lucas's death starts
    // at the next update, through faceDirection.
    if (enemyType == kEnemyShadowLucas || enemyType == kEnemyGolem) {
        if (gameServices) gameServices->onBossDefeated();
    } else {
        if (frozen && specialDeaths) {
            replaceDeathAnim(kShatterDeath);
        } else if ((flags & kElementBlast) && specialDeaths) {
            replaceDeathAnim(kBlastDeath);
            // Marking a blast death as frozen keeps startDeath from setting off the fast zombie's
            // own explosion and makes isFinished put the type's normal death animation back.
            frozen = true;
        }
        setCharmed(false);
        // Starts the death now rather than at the next step, after the animation has been chosen.
        // The box is emptied next so the body stops blocking.
        faceDirection(controller ? controller->moveDir : vec3{});
        setBox(0.0f, 0.0f);
        rewardKill(flags);
    }
    effectEmitter.stop();
}

bool AICombatCharacterEntity::isFinished() {
    if (!dying || (deathAnim && deathAnim->playing_)) return false;
    effectEmitter.stop();
    if (frozen) {
        // Undoes the shatter or blast animation, since a set-up of the same type does not reload
        // animations.
        if (specialDeaths) replaceDeathAnim(animPath(name, "death"));
        iceTimer = 0;
        frozen = false;
        // Must run before iceFactor is reset, as the old factor gives the ratio: from 0.25 to 1
        // the animation speeds are multiplied by 4. After a blast death with the factor at 1 they
        // do not change.
        onIceFactorChanged(iceFactor, 1.0f);
        iceFactor = 1.0f;
    }
    if (burning) {
        fireTimer = 0;
        burning = false;
        onFireFactorChanged(fireFactor, 1.0f);
        fireFactor = 1.0f;
    }
    return true;
}

void AICombatCharacterEntity::spreadFire() {
    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    // The mask includes player bodies, so the player can catch fire as well. At most the first
    // five results are used, and dead ones are skipped.
    EntityRegistery::radiusQuery(position, 50.0f, touched, this, kMaskEnemyBody | kMaskPlayerBody, &result);
    for (int k = 0; k < result.count && k < 5; ++k)
        if (result.hits[k] && result.hits[k]->health > 0.0f) result.hits[k]->applyFireEffect(200);
}

// ---- drawing and tints

void AICombatCharacterEntity::bloodDecalStep() {
    if (!deathAnim || !gameServices || !inGameContext()) return;
    const int n = deathAnim->frameCount_, half = n / 2, f = static_cast<int>(deathAnim->frame_);
    // A death of fewer than two frames has no half-way point to lay a decal at.
    if (half <= 0) return;
    if (f == 1) {
        decalIndex = gameServices->nextBloodDecal();
        // The random part gives 55 to 200 in total, shared over the second half. For 20 frames,
        // half is 10 and each fade-in step adds 5 to 20, while the old decal fades by 25 per step
        // before that.
        decalFadeStep = (static_cast<int>(145.0f * static_cast<float>(rand15()) / 32767.0f) + 55) / half;
    } else if (f < half) {
        gameServices->fadeBloodDecal(decalIndex, -255 / half);
    }
    // Kept apart from the tests above because a death of 2 or 3 frames has half = 1, and that one
    // frame must both take the slot and lay the decal.
    if (f == half)
        gameServices->placeBloodDecal(decalIndex, decalOffset, position, bloodColour[0], bloodColour[1],
                                      bloodColour[2]);
    else if (f > half && f < n) gameServices->fadeBloodDecal(decalIndex, decalFadeStep);
}

void AICombatCharacterEntity::draw() {
    if (!active) return;
    // These weapons draw something of their own, before the body and also while the enemy is
    // dying.
    if ((enemyType == kEnemyElectroZombie || enemyType == kEnemyFastZombie || enemyType == kEnemyGolem) &&
        currentWeapon)
        currentWeapon->draw();
    if (deathAnim && deathAnim->playing_) {
        deathAnim->render();
        bloodDecalStep();
    }
    AESprite* walk = walkAnim();
    if (!attackAnim) return;
    // A playing attack hides the walk, so the two are not drawn over each other.
    if (attackAnim->visible_ && attackAnim->playing_) attackAnim->render();
    else if (walk && walk->playing_ && walk->visible_) walk->render();
}

void AICombatCharacterEntity::onFireFactorChanged(float previous, float n) {
    if (!(previous > 0.0f)) return;
    // A factor of 1 gives 255 in each channel, which is no tint; 0.25 gives about 157, 105 and 71,
    // a dark orange.
    for (AESprite* a : {walkAnim(), attackAnim, deathAnim}) tint(a, 125 + 130 * n, 55 + 200 * n, 10 + 245 * n);
}

void AICombatCharacterEntity::onIceFactorChanged(float previous, float n) {
    if (!(previous > 0.0f)) return;
    tint(walkAnim(), 255 * n, 200 + 55 * n, 240 + 15 * n);
    tint(attackAnim, 255 * n, 200 + 55 * n, 240 + 15 * n);
    // With special deaths a frozen enemy dies by the shatter animation, so its normal death
    // animation is left untinted.
    if (!specialDeaths) tint(deathAnim, 255 * n, 200 + 55 * n, 240 + 15 * n);
    scaleSpeed(walkAnim(), n / previous);
    scaleSpeed(attackAnim, n / previous);
}

// ---- spawning from the pool

int spawnPooledEnemy(float x, float, float z, const char* typeName, float healthScale, float speedScale,
                     float attackAnimationSpeed, float projectileSpeedScale) {
    auto* e = static_cast<AICombatCharacterEntity*>(EntityRegistery::takeFromPool(typeid(AICombatCharacterEntity)));
    if (!e) return -1;
    const std::string type = typeName ? typeName : "";
    e->setupType(type);
    if (enemyTypeIndex(type) != kEnemyNone) {
        // The script's number is cut to a whole one before scaling: 45.7 at scale 1.5 becomes
        // 67.5, and health is cut again to 67 further down.
        e->maxHealth = e->health = static_cast<float>(static_cast<int>(e->maxHealth)) * healthScale;
        e->baseSpeed = static_cast<float>(static_cast<int>(e->baseSpeed * speedScale));
        // The walk animation's speed is set to speedScale itself, not multiplied by it, so a
        // reused animation does not build up speed from one spawn to the next.
        e->setAnimationSpeeds(speedScale, attackAnimationSpeed);
    }
    e->placeAt({x, 30.0f, z});
    e->health = static_cast<float>(static_cast<int>(e->maxHealth));
    // A pooled enemy died (or was removed by the leash) before it was pooled: it starts over.
    e->dying = 0;
    // Registered before the box is applied again, because the box is set through the registry.
    EntityRegistery::registerEntity(e);
    e->applySize();
    e->setProjectileSpeedScale(projectileSpeedScale);
    e->setActive(true);
    // Cuts the tie to the spawn point the enemy may have served in its earlier life.
    e->spawnPoint = nullptr;
    e->recyclable = 1;
    return 0;
}
