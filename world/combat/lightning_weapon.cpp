/*
 * Builds the whole chain when fired and deals its damage later. fire clears the old chain and
 * calls strike, which fills targets, beams and chainCount for level 0 and calls itself from each
 * struck entity for level 1. update then counts strikeTicks and hurts one level each time
 * chainDelay steps have passed. The ten beams are made once and reused by every shot.
 */
#include "world/combat/lightning_weapon.h"

#include <algorithm>
#include <limits>

#include "world/combat/combat_character_entity.h"
#include "world/combat/combat_effects.h"
#include "world/entity/entity_registery.h"

namespace {

bool isElectroZombie(GameEntity* e) {
    auto* c = dynamic_cast<CombatCharacterEntity*>(e);
    return c && c->isEnemy() && c->shotEnemyType() == kElectroZombieType;
}

float distanceSq(const vec3& a, const vec3& b) { return vec3LengthSq(vec3Sub(a, b)); }

} // namespace

LightningWeapon::LightningWeapon(int ammo, int maxAmmo, int minDamage, int maxDamage, float spread, float spreadGrowth,
                                 float spreadCap, float range)
    : WeaponEntity(50, ammo, maxAmmo, minDamage, maxDamage, spread, spreadGrowth, spreadCap, range) {
    elementFlags = kElementElectric;
    fireSound.load(kLightningSoundPath);
    for (auto& row : beams)
        for (LightningBeam*& beam : row) {
            beam = new LightningBeam(kLightningBeamImage, {}, {}, 8.0f, 50.0f);
            beam->alpha_ = 0;
        }
}

LightningWeapon::~LightningWeapon() {
    for (auto& row : beams)
        for (LightningBeam* beam : row) delete beam;
}

void LightningWeapon::fire(const vec3& position, const vec3&, GameEntity* owner, int hitMask) {
    if (fireSound.handle.buffer()) fireSound.play(1.0f);
    strikeHeight = position.y;
    // Must come before strike, which appends after the counts it finds. Damage still waiting from
    // the previous chain is dropped with it.
    forgetTargets();
    strike(position, owner, 0, hitMask);
    strikeTicks = 0;
}

void LightningWeapon::strike(const vec3& from, GameEntity* owner, int level, int mask) {
    if (level < 0 || level >= kLevels) return;
    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    const float radius = level == 0 ? chainRadius : chainRadius * 0.5f;
    EntityRegistery::radiusQuery(from, radius, touched, owner, mask, &result);
    // The query puts only the nearest first; the chain takes them all by distance.
    const int found = std::min(result.count, SegmentQueryResult::kMaxHits);
    std::stable_sort(result.hits, result.hits + found, [&](GameEntity* a, GameEntity* b) {
        return distanceSq(a->position, from) < distanceSq(b->position, from);
    });

    const bool ownerIsElectro = isElectroZombie(owner);
    // Level 1 is shared by up to five calls, so each starts after the slots already filled: if two
    // are taken, the next call writes slot 2 and handles just that one.
    const int old = chainCount[level];
    int n = old;
    for (int i = 0; i < found; ++i) {
        GameEntity* e = result.hits[i];
        if (!e) continue;
        if (ownerIsElectro && isElectroZombie(e)) continue;
        if (e->modifiers & kModifierLightningStruck) continue;
        if (n >= kPerLevel || !(e->health > 0.0f)) continue;
        e->modifiers |= kModifierLightningStruck;
        targets[level][n] = e;
        LightningBeam* beam = beams[level][n];
        beam->start_ = {from.x, strikeHeight, from.z};
        beam->end_ = {e->position.x, strikeHeight, e->position.z};
        beam->computeSegments();
        beam->buildGeometry();
        // Level 0 starts at 255. Level 1 starts at 330, which is 5 more for each of the 15 steps
        // its damage is delayed.
        beam->alpha_ = 5 * (51 + chainDelay * level);
        ++n;
        if (level == 1) break;
    }
    chainCount[level] = n;
    // The marks of this level stay set during the deeper search, so the lightning cannot jump back
    // to a first-level target. They are cleared afterwards so that the next shot can strike the
    // same entities.
    for (int i = old; i < n; ++i) strike(targets[level][i]->position, owner, level + 1, mask);
    for (int i = old; i < n; ++i) targets[level][i]->modifiers &= ~kModifierLightningStruck;
}

void LightningWeapon::update() {
    WeaponEntity::update();
    const int q = strikeTicks / chainDelay;
    const int r = strikeTicks % chainDelay;
    // With a delay of 15, level 0 is hurt at tick 0 and level 1 at tick 15; from tick 30 on there
    // is no level left.
    if (r == 0 && q < kLevels) {
        for (int i = 0; i < chainCount[q]; ++i) {
            GameEntity* t = targets[q][i];
            if (!t) continue;
            t->takeDamage(minDamage, elementFlags, true);
            spawnEffect({t->position.x, strikeHeight, t->position.z}, kLightningEffectPath, kLightningEffectImage);
        }
    }
    // Stops at the largest int, since overflowing it would be undefined.
    if (strikeTicks < std::numeric_limits<int>::max()) ++strikeTicks;
}

void LightningWeapon::draw() {
    for (auto& row : beams)
        for (LightningBeam* beam : row) beam->draw();
}

void LightningWeapon::forgetTargets() {
    for (auto& row : targets)
        for (GameEntity*& t : row) t = nullptr;
    chainCount[0] = chainCount[1] = 0;
}
