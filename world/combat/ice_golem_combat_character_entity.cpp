/*
 * Runs the golem as a cycle driven by splitState: 0 is normal, 1 is splitting, -1 is re-forming.
 * Fire damage in takeDamage sets it to 1, splitStep waits for the split animation to end, and
 * spawnSnowTrail then leaves a pile linked to this golem and switches the golem off. A later
 * activate(true, false) sets -1 and plays the same animation backwards until splitStep returns the
 * state to 0. faceDirection picks the death, split or normal animation from health and splitState,
 * so both must be up to date before it is called.
 */
#include "world/combat/ice_golem_combat_character_entity.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <typeinfo>

#include "engine/core/random.h"
#include "world/ai/ai_character_controller.h"
#include "world/combat/enemy_maker.h"
#include "world/combat/golem_pile_combat_character_entity.h"
#include "world/combat/player_kill_credit.h"
#include "world/combat/weapon_entity.h"
#include "world/entity/entity_registery.h"
#include "world/entity/player_entity.h"
#include "world/game_services.h"
#include "world/particles/particle_system.h"

namespace {

// An entity made ahead by the factory, parked in the recycling pool for later use.
void parkInPool(GameEntity* e) {
    if (!e) return;
    e->health = 0.0f;
    e->recyclable = 1;
    e->setActive(false);
    EntityRegistery::updateCells(e, true);
    EntityRegistery::putInPool(e);
}

// Twice a damage from the script, held to the int range.
int doubledDamage(int damage) {
    // The product is formed in 64 bits because it can leave the int range: 1,500,000,000 doubles
    // to 3,000,000,000 and comes back as 2,147,483,647.
    return static_cast<int>(std::clamp<s64>(2 * static_cast<s64>(damage), INT_MIN, INT_MAX));
}

} // namespace

// With a maxHealth of 900 this gives 600 before the first split, 300 after one and 0 after two.
float golemSplitThreshold(float maxHealth, int splitCount) {
    return maxHealth / 3.0f * static_cast<float>(2 - splitCount);
}

IceGolemCombatCharacterEntity::IceGolemCombatCharacterEntity(AICharacterController* c, const std::string& typeName,
                                                             float x, float y, float z)
    : AICombatCharacterEntity(c, typeName, x, y, z, nullptr) {
    pileTimer = GolemPileCombatCharacterEntity::kPileSteps;
    parkInPool(makeGolemPile(position));
    parkInPool(makeIceRat(position));
    loadSounds();
    splitAnim = new AESprite(kSplitPath, true, true);
    splitAnim->setDrawOffset(position);
    splitAnim->stop();
    radarKind = 2;
}

IceGolemCombatCharacterEntity::~IceGolemCombatCharacterEntity() { delete splitAnim; }

void IceGolemCombatCharacterEntity::loadSounds() {
    sounds[0].load("game/data/audio/sounds/golem_attack.wav");
    sounds[1].load("game/data/audio/sounds/golem_death.wav");
    sounds[2].load("game/data/audio/sounds/golem_transform.wav");
    sounds[3].load("game/data/audio/sounds/SW_clod.wav");
    minionFrame = 20;
}

void IceGolemCombatCharacterEntity::stopBody() {
    if (AESprite* walk = walkAnim()) {
        walk->stop();
        walk->visible_ = 0;
    }
    if (attackAnim) attackAnim->stop();
}

void IceGolemCombatCharacterEntity::summonRats() {
    if (!gameServices) return;
    auto spawn = [&] { gameServices->spawnEnemy(position.x, position.y, position.z, "icerat", 1, 1, 1, 1); };
    // The first rat is missing only when the random number is exactly 0. Each further rat needs a
    // new draw: if the draws are even over 0 to 1, a second follows with a chance of 2/3 and a
    // third with 1/3, so one, two or three rats come up in 3, 4 and 2 of 9 summons. A fourth would
    // need a draw above 1.
    if (!(3.0f * randomFloat() > 0.0f)) return;
    spawn();
    int summoned = 1;
    while (static_cast<float>(summoned) < 3.0f * randomFloat()) {
        spawn();
        ++summoned;
    }
}

void IceGolemCombatCharacterEntity::beginStep() {
    // Forty steps into its death the golem shakes the screen.
    if (!active || !controller || !deathAnim || !deathAnim->playing_) return;
    deathCounter += 1;
    // The test is for equality, so the shake comes once per count. It adds three shakes of
    // strength 40 to 69 each.
    if (deathCounter == 40 && gameServices)
        for (int i = 0; i < 3; ++i) gameServices->addScreenShake(static_cast<float>(40 + rand15() % 30), 100);
}

bool IceGolemCombatCharacterEntity::splitting() const { return splitAnim && splitAnim->playing_; }

void IceGolemCombatCharacterEntity::fireAttack() {
    if (currentWeapon) currentWeapon->trigger(position, facing, this, kMaskPlayerBody);
}

void IceGolemCombatCharacterEntity::summonStep() {
    // The frame is cut to a whole number, so it can match on several steps in a row. The sound
    // started by the first match blocks further summons while it plays.
    if (static_cast<int>(attackAnim->frame_) != minionFrame || sounds[3].isPlaying()) return;
    radarKind = 1;
    sounds[3].play(1.0f);
    summonRats();
}

void IceGolemCombatCharacterEntity::splitStep(const vec3& offset) {
    if (splitAnim) {
        splitAnim->setPosition({0.0f, 0.0f, -0.3f});
        splitAnim->setDrawOffset(offset);
        splitAnim->update();
    }
    // The split animation has ended: a split leaves the pile, a re-forming is over.
    if (!splitAnim || !splitAnim->playing_) {
        if (splitState == 1) {
            splitState = 0;
            spawnSnowTrail();
        } else if (splitState == -1) {
            splitState = 0;
        }
    }
    if (splitState != 0) isFiring = false;
}

void IceGolemCombatCharacterEntity::faceDirection(vec3 dir) {
    const int row = turnTowards(dir);
    // Death is tested before the split state, so a golem without health never starts a split here.
    // The early return lets the death and the kills it brings happen once, though this method may
    // be called again while the golem dies.
    if (!(health > 0.0f)) {
        if ((deathAnim && deathAnim->playing_) || dying) return;
        startDeath(row);
        killAllSpawnPoints();
        EntityRegistery::killAllOfType(typeid(AICombatCharacterEntity));
        return;
    }
    if (splitState != 0) {
        // Started only when it is not playing, so that repeated calls during a split do not
        // restart it.
        if (splitAnim && !splitAnim->playing_) {
            stopBody();
            splitAnim->play(row);
            splitAnim->visible_ = 1;
        }
        return;
    }
    // Both values are read before playFacing, which can start the attack or change its row;
    // afterwards there would be nothing left to compare with.
    const bool wasAttacking = attackAnim && attackAnim->playing_;
    const int attackRow = attackAnim ? attackAnim->compositionIndex_ : -1;
    playFacing(row);
    // The attack sound plays each time an attack starts, in a new row or the same one.
    if (attackAnim && isFiring && attackAnim->playing_ && (!wasAttacking || attackRow != row)) sounds[0].play(1.0f);
}

void IceGolemCombatCharacterEntity::takeDamage(int amount, int flags, bool) {
    if (!(flags & kElementFire) || splitState != 0 || !(health > 0.0f)) return;
    health -= static_cast<float>(amount);
    const vec3 dir = controller ? controller->moveDir : vec3{};
    if (health > 0.0f) {
        const float t = golemSplitThreshold(maxHealth, splitCount);
        // A golem of 900 at 650 that takes 100 falls to 550, is set back to 600 and splits, so the
        // damage beyond the threshold is lost. Health of exactly 600 does not split yet. A hit of
        // 700 from 650 leaves nothing and goes straight to the death below, whatever the split
        // count.
        if (splitCount < 2 && t > health) {
            health = t;
            splitState = 1;
            if (splitAnim) {
                splitAnim->step_ = 1;
                splitAnim->setFrame(0);
            }
            // splitState is already 1 here, which makes this call start the split animation
            // instead of the walk or attack.
            faceDirection(dir);
            sounds[2].play(1.0f);
        }
        return;
    }
    faceDirection(dir);
    setBox(0.0f, 0.0f);
    if (auto* credit = dynamic_cast<IPlayerKillCredit*>(playerEntity())) credit->onEnemyKilled(enemyType, flags);
    if (gameServices) {
        gameServices->dropRandomItem(position);
        gameServices->rollBloodPulse(bloodPulseChance);
        gameServices->onBossDefeated();
    }
    effectEmitter.stop();
}

void IceGolemCombatCharacterEntity::spawnSnowTrail() {
    pileTimer = GolemPileCombatCharacterEntity::kPileSteps;
    auto* pile = static_cast<GolemPileCombatCharacterEntity*>(
        EntityRegistery::takeFromPool(typeid(GolemPileCombatCharacterEntity)));
    if (!pile) pile = makeGolemPile(position);
    if (pile) {
        pile->placeAt(position);
        // A parked pile has no health and is inactive, so its health, box, activity and dying
        // state are all set again before it is registered.
        pile->health = static_cast<float>(static_cast<int>(pile->maxHealth));
        pile->boxWidth = static_cast<float>(pile->bodyWidth);
        pile->boxDepth = static_cast<float>(pile->bodyDepth);
        pile->setProjectileSpeedScale(1.0f);
        pile->setActive(true);
        pile->dying = 0;
        pile->spawnPoint = nullptr;
        pile->recyclable = 1;
        pile->linkedGolem = this;
        EntityRegistery::registerEntity(pile);
    }
    if (gameServices)
        for (int i = 0; i < 2; ++i) gameServices->spawnEnemy(position.x, position.y, position.z, "icerat", 1, 1, 1, 1);
    activate(false, false);
    // The count moves the next threshold down from two thirds to one third. The first weapon's
    // damage doubles each time, so 10 becomes 20 after the first split and 40 after the second.
    splitCount += 1;
    if (weaponCount > 0 && weapons[0]) {
        weapons[0]->minDamage = doubledDamage(weapons[0]->minDamage);
        weapons[0]->maxDamage = doubledDamage(weapons[0]->maxDamage);
    }
}

void IceGolemCombatCharacterEntity::activate(bool on, bool immediate) {
    setActive(on);
    if (!on) {
        EntityRegistery::setCollisionMask(this, 0);
        return;
    }
    stopBody();
    splitState = immediate ? 0 : -1;
    if (splitAnim) {
        splitAnim->step_ = splitState == 0 ? 1 : -1;
        splitAnim->setFrame(splitAnim->frameCount_ - 1);
    }
    faceDirection(controller ? controller->moveDir : vec3{});
    // An immediate activation leaves splitState at 0, so faceDirection may have started the walk
    // or the attack. They are stopped again to leave the split animation playing alone.
    stopBody();
    if (splitAnim) {
        splitAnim->play();
        splitAnim->visible_ = 1;
    }
    EntityRegistery::setCollisionMask(this, kMaskEnemyBody);
}

void IceGolemCombatCharacterEntity::draw() {
    if (splitAnim && splitAnim->playing_) {
        splitAnim->render();
        return;
    }
    AICombatCharacterEntity::draw();
}
