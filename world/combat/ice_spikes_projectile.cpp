/*
 * Raises a row of spikes on a timer and damages what stands between two moving ends of that row.
 * raisedCount marks the newest end and firstActive the oldest, and both only grow until startOver
 * clears them for the next use. The volley has no collision mask and finds its targets through a
 * segment query in each update once a spike has risen.
 */
#include "world/combat/ice_spikes_projectile.h"

#include "engine/core/random.h"
#include "world/combat/combat_effects.h"
#include "world/combat/projectile.h"
#include "world/game_services.h"

IceSpikesProjectile::IceSpikesProjectile(const vec3& d, const std::string& spritePath) {
    for (AESprite*& s : spikes) s = new AESprite(spritePath.c_str(), true, true);
    boxWidth = boxDepth = 5.0f;
    collisionMask = 0;
    layer = 0;
    startOver(d);
}

IceSpikesProjectile::~IceSpikesProjectile() {
    for (AESprite* s : spikes) delete s;
}

void IceSpikesProjectile::startOver(const vec3& d) {
    direction = {d.x, 0.0f, d.z};
    speed = 0.0f;
    speedScale = 1.0f;
    ticksLeft = lifetime = 100;
    effectDuration = 0;
    damage = 0.0f;
    hitEffects = 1;
    lastHit = nullptr;
    elementFlags = kElementPlain;
    raisedCount = raiseTimer = firstActive = 0;
    // A spike left playing from an earlier use would not be placed or restarted by update, so all
    // are stopped here.
    for (AESprite* s : spikes) {
        s->stop();
        s->visible_ = 0;
    }
}

void IceSpikesProjectile::respawn(const vec3& d) { startOver(d); }

void IceSpikesProjectile::setLifetime(int ticks) { ticksLeft = lifetime = ticks; }

void IceSpikesProjectile::reset() {
    setLifetime(100);
    effectDuration = 0;
}

bool IceSpikesProjectile::isFinished() {
    // Drawing stops at 0 but the volley finishes at -1, so a lifetime of 100 ends on update 101.
    if (ticksLeft >= 0) return false;
    lastHit = nullptr;
    return true;
}

void IceSpikesProjectile::update() {
    // Moves on by at most one spike per step. The comparison comes first and keeps the index below
    // raisedCount, and so inside the array.
    if (raisedCount > firstActive && !spikes[firstActive]->playing_) firstActive += 1;
    if (raisedCount < kSpikeCount) {
        // True on a single step, the one after the first spike has risen.
        if (raisedCount == 1 && raiseTimer == 0 && gameServices)
            for (int i = 0; i < 3; ++i) gameServices->addScreenShake(static_cast<float>(rand15() % 30), 100);
        raiseTimer += 1;
        // The timer passes 15 on the 16th update, so spikes rise at updates 16, 32 and so on up to
        // 160. A lifetime of 100 has room for six.
        if (raiseTimer > kRaiseSteps) {
            AESprite* s = spikes[raisedCount];
            if (!s->playing_) {
                s->setDrawOffset(vec3Add(position, vec3Scale(direction, kSpikeSpacing * raisedCount)));
                s->visible_ = 1;
                s->setFrame(0);
                s->play();
            }
            raisedCount += 1;
            raiseTimer = 0;
        }
    }
    for (AESprite* s : spikes) s->update();
    ticksLeft -= 1;
    if (raisedCount == 0) return;

    // With firstActive 2 and raisedCount 5, the line runs from 100 to 200 units along a direction
    // of length 1.
    const vec3 from = vec3Add(position, vec3Scale(direction, kSpikeSpacing * firstActive));
    const float reach = kSpikeSpacing * (raisedCount - 1);
    const vec3 to{position.x + direction.x * reach, position.y, position.z + direction.z * reach};
    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    EntityRegistery::segmentQuery(from, to, &result, touched, owner, hitMask, false);
    for (GameEntity* e : result.hits) {
        if (!e || e == lastHit) continue;
        lastHit = e;
        onHit(e, &result);
    }
    // Whoever stands on the line is hit again next step.
    lastHit = nullptr;
}

void IceSpikesProjectile::onHit(GameEntity* target, const SegmentQueryResult* hit) {
    if (!target) return;
    if (effectDuration > 0) target->applyIceEffect(effectDuration);
    target->takeDamage(static_cast<int>(damage), elementFlags, true);
    if (!inGameContext() || !hitEffects) return;
    if (!isBodyOnlyMask(target->collisionMask)) return;
    spawnEffect(hit ? hit->nearestPoint : position, "game/data/particles/spawn_hit.psi",
                "game/data/images/particles/particle5.png");
}

void IceSpikesProjectile::draw() {
    if (ticksLeft <= 0) return;
    for (AESprite* s : spikes)
        if (s->playing_) s->render();
}
