/*
 * Catches the entities around a blast once, then lets an animated radius run over them. start
 * fills collected and sets blastStep to 0; after that the owner calls updateAnimations, reach and
 * advance in turn for each step. The radius follows the ring sprite's current frame, while growing
 * counts blastStep against the number of keys, so the two must move at the same pace.
 */
#include "world/combat/blast_ring.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "world/entity/entity_registery.h"

float ringRadius(const std::vector<AnimKeyframe>& keys, int frame) {
    if (keys.empty()) return 0.0f;
    // The sign is tested before the cast, because a negative frame turned into size_t would be
    // huge and select the last key instead of the first.
    const size_t i = frame < 0 ? 0 : std::min(static_cast<size_t>(frame), keys.size() - 1);
    return 25.0f * (keys[i].scaleX + keys[i].scaleY) / 200.0f;
}

BlastRing::BlastRing(const char* ringPath, const char* blastPath, int firstStep) : blastStep(firstStep) {
    ring = new AESprite(ringPath, true, true);
    ring->play();
    ring->tiltX_ = 65.0f;
    blast = new AESprite(blastPath, true, false);
    if (const AnimLayer* layer = ring->getLayer(0, kRingRadiusLayer)) {
        ringKeys.assign(layer->keys.begin(), layer->keys.end());
    } else {
        std::printf("BlastRing: %s has no radius layer %d; its ring reaches nothing\n", ringPath, kRingRadiusLayer);
    }
}

BlastRing::~BlastRing() {
    delete ring;
    delete blast;
}

void BlastRing::start(const vec3& position, GameEntity* owner, int mask) {
    blastOrigin = {position.x - 25.0f, position.y / 2.0f, position.z - 25.0f};
    for (AESprite* a : {ring, blast}) {
        a->setDrawOffset(blastOrigin);
        a->play();
    }
    blast->setBatchState(2);

    // An earlier blast's entities may be gone by now (a finished enemy, a level change).
    forget();
    // The query is centred halfway between position and blastOrigin: for x = 100 the origin is 75
    // and the centre 87.5.
    const vec3 centre{position.x - 12.5f, 0.75f * position.y, position.z - 12.5f};
    SegmentQueryResult result;
    GameEntity* touched[kTouchedCount] = {};
    EntityRegistery::radiusQuery(centre, 162.5f, touched, owner, mask, &result);
    // Only the first result.count slots are written, so the forget above is what keeps older
    // pointers out of the rest.
    for (int i = 0; i < result.count && i < SegmentQueryResult::kMaxHits; ++i) collected[i] = result.hits[i];
    blastStep = 0;
}

void BlastRing::updateAnimations() {
    ring->update();
    blast->update();
}

float BlastRing::radius() const { return ringRadius(ringKeys, static_cast<int>(ring->frame_)); }

bool BlastRing::growing() const { return blastStep >= 0 && static_cast<size_t>(blastStep) < ringKeys.size(); }

void BlastRing::reach(int damage, int element) {
    const float r = radius();
    for (GameEntity*& e : collected) {
        if (!e) continue;
        const float dx = e->position.x - blastOrigin.x;
        const float dz = e->position.z - blastOrigin.z;
        // Height is ignored, and an entity exactly at the radius waits; at radius 0 nothing is
        // reached.
        if (std::sqrt(dx * dx + dz * dz) >= r) continue;
        GameEntity* reached = e;
        // The slot is emptied before the damage, so a call that comes back here from takeDamage
        // cannot hit the same entity twice.
        e = nullptr;
        reached->takeDamage(damage, element, true);
    }
}

void BlastRing::advance() {
    // The count stops at the largest int, since overflow would be undefined.
    if (blastStep < std::numeric_limits<int>::max()) ++blastStep;
}

void BlastRing::forget() {
    for (GameEntity*& e : collected) e = nullptr;
}

void BlastRing::draw() {
    ring->render();
    blast->render();
}
