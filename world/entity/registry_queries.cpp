// The registry's spatial questions (segments, radii, sweeps), movement through the grid, and
// the whole-list operations that need no kind of entity (the level objects' own are in
// world/objects/level_object_queries.cpp).
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "world/entity/entity_registery.h"

namespace EntityRegistery {
namespace {

float distanceSq(const vec3& a, const vec3& b) { return vec3LengthSq(vec3Sub(a, b)); }

// Puts a sensor first in the touched list unless it is already there; the fifth drops out.
void touch(GameEntity** touched, GameEntity* e) {
    if (!touched) return;
    for (int k = 0; k < kTouchedCount; ++k)
        if (touched[k] == e) return;
    for (int k = kTouchedCount - 1; k > 0; --k) touched[k] = touched[k - 1];
    touched[0] = e;
}

bool inHitSlots(const SegmentQueryResult* r, const GameEntity* e) {
    for (int k = 0; k < SegmentQueryResult::kMaxHits; ++k)
        if (r->hits[k] == e) return true;
    return false;
}

// One entity met by a segment query (the rules are segmentQuery's). What needs no box test
// is refused first: an entity outside the mask and the ignored one are never taken.
inline void queryEntity(GameEntity* e, const SegmentProbe& segment, SegmentQueryResult* result,
    GameEntity** touched, GameEntity* ignore, int mask, bool includeTouching) {
    const int entityMask = e->collisionMask;
    if ((entityMask & mask) == 0 || e == ignore) return;
    const float box[4] = {e->boxCentreX, e->boxCentreZ, e->boxWidth, e->boxDepth};
    vec3 p;
    const bool hit = segmentIntersectsBox(segment, box, p);
    if (!hit && !includeTouching) return;

    if (entityMask & kMaskSensor) {
        touch(touched, e);
        return;
    }
    if (inHitSlots(result, e)) return;

    if (hit && distanceSq(p, segment.from) < distanceSq(result->nearestPoint, segment.from)) {
        result->hitNormal = getBoxHitNormal(p, e);
        result->nearestPoint = p;
        for (int k = SegmentQueryResult::kMaxHits - 1; k > 0; --k) result->hits[k] = result->hits[k - 1];
        result->hits[0] = e;
        // A full list dropped its last entry to make room: the count stays at 20.
        result->count = std::min(result->count + 1, SegmentQueryResult::kMaxHits);
        return;
    }
    for (int k = 0; k < SegmentQueryResult::kMaxHits; ++k)
        if (!result->hits[k]) {
            result->hits[k] = e;
            result->count = std::min(result->count + 1, SegmentQueryResult::kMaxHits);
            return;
        }
}

} // namespace

void segmentQuery(const vec3& from, const vec3& to, SegmentQueryResult* result, GameEntity** touched,
    GameEntity* ignore, int mask, bool includeTouching) {
    const int i0 = cellIndex(from), i1 = cellIndex(to);
    const int lo = std::min(i0, i1), hi = std::max(i0, i1);
    const int row0 = std::min(lo / kGridSize, hi / kGridSize), row1 = std::max(lo / kGridSize, hi / kGridSize);
    const int col0 = std::min(lo % kGridSize, hi % kGridSize), col1 = std::max(lo % kGridSize, hi % kGridSize);
    result->nearestPoint = vec3{FLT_MAX, FLT_MAX, FLT_MAX};

    // The segment's direction and length are worked out once for all the boxes it meets.
    const SegmentProbe segment = makeSegmentProbe(from, to);
    GridContainer* const* cells = cellTable();
    for (int row = row0; row <= row1; ++row)
        for (int col = col0; col <= col1; ++col) {
            const GridContainer* c = cells[row * kGridSize + col];
            if (!c) continue;
            // Nothing a query does changes the grid, so the entries are walked directly.
            GameEntity* const* entry = c->data();
            GameEntity* const* const end = entry + c->size();
            for (; entry != end; ++entry) queryEntity(*entry, segment, result, touched, ignore, mask, includeTouching);
        }
}

vec3 getBoxHitNormal(const vec3& p, GameEntity* e) {
    // An entry point computed along a slanted segment lies on its face only to within float
    // rounding (a thousandth of a unit at the far side of the grid): a plain epsilon would
    // call some -x, +x and -z hits +z. The tolerance is that of the segment test's pull-back.
    constexpr float kOnFace = 0.01f;
    const float cx = e->boxCentreX, cz = e->boxCentreZ, w = e->boxWidth, d = e->boxDepth;
    if (std::fabs(p.x - (cx - w / 2)) < kOnFace) return vec3{-1, 0, 0};
    if (std::fabs(p.x - (cx + w / 2)) < kOnFace) return vec3{1, 0, 0};
    if (std::fabs(p.z - (cz - d / 2)) < kOnFace) return vec3{0, 0, -1};
    return vec3{0, 0, 1};
}

void radiusQuery(const vec3& c, float r, GameEntity** touched, GameEntity* ignore, int mask,
    SegmentQueryResult* result) {
    // A negative (or not-a-number) radius reaches nothing.
    if (!(r >= 0.0f)) return;
    segmentQuery(vec3{c.x - r, c.y, c.z - r}, vec3{c.x + r, c.y, c.z + r}, result, touched, ignore, mask, true);

    const float reachSq = r * r;
    int kept = 0;
    for (int k = 0; k < SegmentQueryResult::kMaxHits; ++k) {
        GameEntity* e = result->hits[k];
        result->hits[k] = nullptr;
        if (!e) continue;
        if (distanceSq(e->position, c) > reachSq) continue;
        result->hits[kept++] = e;
    }
    result->count = kept;

    int nearest = 0;
    for (int k = 1; k < kept; ++k)
        if (distanceSq(result->hits[k]->position, c) < distanceSq(result->hits[nearest]->position, c)) nearest = k;
    if (kept > 0) std::swap(result->hits[0], result->hits[nearest]);
}

vec3 sweepMove(int mask, GameEntity* mover, const vec3& target, vec3* outNormal) {
    const vec3 pos = mover->position;
    const float hw = mover->boxWidth / 2, hd = mover->boxDepth / 2;
    const vec3 offsets[5] = {{0, 0, 0}, {-hw, 0, -hd}, {hw, 0, -hd}, {hw, 0, hd}, {-hw, 0, hd}};

    SegmentQueryResult rays[5];
    GameEntity* touched[5][kTouchedCount] = {};
    for (int k = 0; k < 5; ++k) {
        const vec3& o = offsets[k];
        segmentQuery(vec3Add(pos, o), vec3Add(target, o), &rays[k], touched[k], mover, mask, false);
        // Where the mover's centre is when this corner meets the box.
        if (k > 0) rays[k].nearestPoint = vec3Sub(rays[k].nearestPoint, o);
    }

    vec3 p = target;
    int best = -1;
    for (int k = 0; k < 5; ++k) {
        if (!rays[k].hits[0]) continue;
        const vec3 q = rays[k].nearestPoint;
        if (distanceSq(q, pos) < distanceSq(p, pos)) {
            // One unit back from the obstacle, toward the start.
            vec3 back = vec3Sub(q, target);
            vec3Normalize(back);
            p = vec3Add(q, back);
            best = k;
        }
    }

    for (int k = 0; k < 5; ++k)
        if (GameEntity* sensor = touched[k][0]) sensor->onSensorTouched(mover);

    if (best >= 0 && outNormal) *outNormal = rays[best].hitNormal;
    return p;
}

void moveEntity(GameEntity* e, const vec3& p) {
    e->position = p;
    e->boxCentreX = p.x;
    e->boxCentreZ = p.z;
    refileEntity(e);
}

void setEntityBox(GameEntity* e, float width, float depth) {
    e->boxWidth = width;
    e->boxDepth = depth;
    refileEntity(e);
}

void refileEntity(GameEntity* e) {
    // Only registered entities are filed: a pooled or not yet registered one moves freely.
    if (!e->inRegistry) return;
    const GridRect now = coveredCells(e->position.x, e->position.z, e->boxWidth, e->boxDepth);
    if (now == e->gridCells) return;
    updateCells(e, true);
    updateCells(e, false);
}

// ---- whole-list operations. Index loops with the size read every time: an operation may
// register entities (a trigger's script, a death that drops a pickup) while it runs.

bool anyEnemyAlive() {
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->isEnemy() && list[i]->health > 0.0f) return true;
    return false;
}

void killAllOfType(const std::type_info& type) {
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size(); ++i) {
        GameEntity* e = list[i];
        if (typeid(*e) != type) continue;
        // The full health as an int; a maximum beyond int's range (or not a number) is held to
        // it rather than converted out of range.
        const float full = e->maxHealth;
        const int amount = full >= 2147483520.0f ? INT_MAX : (full > -2147483648.0f ? static_cast<int>(full) : 0);
        e->takeDamage(amount, kElementPlain, true);
    }
}

void enableLayer(int bit) {
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size(); ++i) {
        GameEntity* e = list[i];
        if ((e->layerMask & bit) == 0 || e->layerMask <= 0) continue;
        if (e->collisionMask == 0) e->collisionMask = kMaskWall;
        e->setActive(true);
    }
}

int collectRadarTargets(GameEntity** out) {
    int n = 0;
    const std::vector<GameEntity*>& list = entities();
    for (size_t i = 0; i < list.size() && n < kCollectLimit; ++i)
        if (list[i]->radarKind == 1 && list[i]->health > 0.0f) out[n++] = list[i];
    return n;
}

} // namespace EntityRegistery
