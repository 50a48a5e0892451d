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

// The outward normal of the box face at p (getBoxHitNormal on the box's ends).
vec3 boundsHitNormal(const vec3& p, const GridEntryBounds& b) {
    // An entry point computed along a slanted segment lies on its face only to within float
    // rounding (a thousandth of a unit at the far side of the grid): a plain epsilon would
    // call some -x, +x and -z hits +z. The tolerance is that of the segment test's pull-back.
    constexpr float kOnFace = 0.01f;
    if (std::fabs(p.x - b.minX) < kOnFace) return vec3{-1, 0, 0};
    if (std::fabs(p.x - b.maxX) < kOnFace) return vec3{1, 0, 0};
    if (std::fabs(p.z - b.minZ) < kOnFace) return vec3{0, 0, -1};
    return vec3{0, 0, 1};
}

// The hits of a result are packed: slots 0 .. count - 1 hold them, the others are null
// (every query starts from a cleared result, fills the first free slot or shifts the list up
// by one, and the radius filter closes its gaps), so only the first `count` slots are read.
bool inHitSlots(const SegmentQueryResult* r, const GameEntity* e) {
    for (int k = 0; k < r->count; ++k)
        if (r->hits[k] == e) return true;
    return false;
}

// One entry met by a segment query (the rules are segmentQuery's), tested through the copy
// of its mask and box that the cell carries. What needs no box test is refused first: an
// entity outside the mask and the ignored one are never taken.
inline void queryEntry(GameEntity* e, const GridEntryBounds& b, const SegmentProbe& segment, SegmentQueryResult* result,
                       GameEntity** touched, GameEntity* ignore, int mask, bool includeTouching) {
    const int entityMask = b.mask;
    if ((entityMask & mask) == 0 || e == ignore) return;
    vec3 p;
    const bool hit = segmentIntersectsBounds(segment, b.minX, b.minZ, b.maxX, b.maxZ, p);
    if (!hit && !includeTouching) return;

    if (entityMask & kMaskSensor) {
        touch(touched, e);
        return;
    }
    if (inHitSlots(result, e)) return;

    if (hit && distanceSq(p, segment.from) < distanceSq(result->nearestPoint, segment.from)) {
        result->hitNormal = boundsHitNormal(p, b);
        result->nearestPoint = p;
        // A full list drops its last entry to make room: the count stays at 20.
        const int last = std::min(result->count, SegmentQueryResult::kMaxHits - 1);
        for (int k = last; k > 0; --k) result->hits[k] = result->hits[k - 1];
        result->hits[0] = e;
        result->count = last + 1;
        return;
    }
    // Into the first free slot; a full list takes nothing more.
    if (result->count < SegmentQueryResult::kMaxHits) result->hits[result->count++] = e;
}

// The cells a segment query from..to walks: the rectangle between the cells of its ends.
// Inside the grid the cells of the ends give it directly; elsewhere the clamped cell indices
// (where a column past the edge runs into the next row) are taken apart as the rule has it.
GridRect segmentCells(const vec3& from, const vec3& to) {
    int c0, r0, c1, r1;
    if (cellCoordinateInside(from.x, c0) && cellCoordinateInside(from.z, r0) && cellCoordinateInside(to.x, c1) &&
        cellCoordinateInside(to.z, r1))
        return cellRectBetween(c0, r0, c1, r1);
    const int i0 = cellIndex(from), i1 = cellIndex(to);
    const int lo = std::min(i0, i1), hi = std::max(i0, i1);
    return cellRectBetween(lo % kGridSize, lo / kGridSize, hi % kGridSize, hi / kGridSize);
}

// The corners of the square a radius query walks.
vec3 reachLow(const vec3& c, float r) { return vec3{c.x - r, c.y, c.z - r}; }
vec3 reachHigh(const vec3& c, float r) { return vec3{c.x + r, c.y, c.z + r}; }

// Shows visit(entries, bounds, count) the entries of each cell of `rect` that holds one of
// `mask`, row by row; a visit that answers true ends the walk, which then answers true.
// Nothing a query does changes the grid, so the entries are walked directly.
template <class Visit>
bool visitMaskedCells(const GridRect& rect, int mask, Visit&& visit) {
    GridContainer* const* cells = cellTable();
    const int* cellMasks = cellMaskTable();
    for (int row = rect.row0; row <= rect.row1; ++row)
        for (int col = rect.col0; col <= rect.col1; ++col) {
            // A cell none of whose entries shares a bit with the mask holds nothing to take.
            if ((cellMasks[row * kGridSize + col] & mask) == 0) continue;
            const GridContainer* c = cells[row * kGridSize + col];
            if (c && visit(c->data(), c->bounds.data(), c->size())) return true;
        }
    return false;
}

} // namespace

void segmentQuery(const vec3& from, const vec3& to, SegmentQueryResult* result, GameEntity** touched,
                  GameEntity* ignore, int mask, bool includeTouching) {
    const GridRect rect = segmentCells(from, to);
    result->nearestPoint = vec3{FLT_MAX, FLT_MAX, FLT_MAX};

    // The segment's direction and length are worked out once for all the boxes it meets.
    const SegmentProbe segment = makeSegmentProbe(from, to);
    // The query's values are copied into the visit, so the compiler keeps them in registers
    // while the entries are written to.
    const auto visit = [&segment, result, touched, ignore, mask,
                        includeTouching](GameEntity* const* entry, const GridEntryBounds* bounds, size_t n) {
        for (size_t k = 0; k < n; ++k)
            queryEntry(entry[k], bounds[k], segment, result, touched, ignore, mask, includeTouching);
        return false;
    };
    visitMaskedCells(rect, mask, visit);
}

vec3 getBoxHitNormal(const vec3& p, GameEntity* e) { return boundsHitNormal(p, currentBounds(e)); }

void radiusQuery(const vec3& c, float r, GameEntity** touched, GameEntity* ignore, int mask,
                 SegmentQueryResult* result) {
    // A negative (or not-a-number) radius reaches nothing.
    if (!(r >= 0.0f)) return;
    segmentQuery(reachLow(c, r), reachHigh(c, r), result, touched, ignore, mask, true);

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

bool radiusQueryMayListOfTeam(const vec3& c, float r, GameEntity* ignore, GameEntity* except, int mask, int team) {
    if (!(r >= 0.0f)) return false;
    const GridRect rect = segmentCells(reachLow(c, r), reachHigh(c, r));
    const auto visit = [ignore, except, mask, team](GameEntity* const* entry, const GridEntryBounds* bounds, size_t n) {
        for (size_t k = 0; k < n; ++k) {
            // Sensors go to the touched list, never into the hits.
            if ((bounds[k].mask & mask) == 0 || (bounds[k].mask & kMaskSensor)) continue;
            GameEntity* e = entry[k];
            if (e == ignore || e == except) continue;
            if (e->team == team && e->health > 0.0f) return true;
        }
        return false;
    };
    return visitMaskedCells(rect, mask, visit);
}

namespace {

// The nearest box a ray enters among the entries of one mask: that entry point and the
// face's normal. The first of equally near hits stays, as in a query's hit list.
struct RayHit {
    bool hit = false;
    vec3 nearest{FLT_MAX, FLT_MAX, FLT_MAX};
    float nearestSq = 0.0f;
    vec3 normal{};

    void take(const vec3& p, float d, const GridEntryBounds& b) {
        hit = true;
        if (d < nearestSq) {
            normal = boundsHitNormal(p, b);
            nearest = p;
            nearestSq = d;
        }
    }
};

// One of a sweep's five rays, as a segment query without includeTouching would answer it
// for the sweep: what it hit with the sweep's mask (and with a narrower mask, when asked),
// and the sensors it touched.
struct SweepRay {
    SegmentProbe segment;
    GridRect cells;
    RayHit wide, narrow;
    GameEntity* touched[kTouchedCount] = {};

    void meet(GameEntity* e, const GridEntryBounds& b, bool narrowToo) {
        vec3 p;
        if (!segmentIntersectsBounds(segment, b.minX, b.minZ, b.maxX, b.maxZ, p)) return;
        if (b.mask & kMaskSensor) {
            touch(touched, e);
            return;
        }
        const float d = distanceSq(p, segment.from);
        wide.take(p, d, b);
        if (narrowToo) narrow.take(p, d, b);
    }
};

// Where a sweep's mover stops by the rays' hits of one mask (sweepMove's rule), and the
// normal of the face it stops at (written only when it stops short).
vec3 sweepStop(const SweepRay* rays, RayHit SweepRay::*which, const vec3 offsets[5], const vec3& pos,
               const vec3& target, vec3* outNormal) {
    vec3 p = target;
    int best = -1;
    for (int k = 0; k < 5; ++k) {
        const RayHit& h = rays[k].*which;
        if (!h.hit) continue;
        // Where the mover's centre is when this corner meets the box.
        const vec3 q = k > 0 ? vec3Sub(h.nearest, offsets[k]) : h.nearest;
        if (distanceSq(q, pos) < distanceSq(p, pos)) {
            // One unit back from the obstacle, toward the start.
            vec3 back = vec3Sub(q, target);
            vec3Normalize(back);
            p = vec3Add(q, back);
            best = k;
        }
    }
    if (best >= 0 && outNormal) *outNormal = (rays[best].*which).normal;
    return p;
}

// The walk of sweepMove(mask, ...); with narrowMask (bits of mask only) also the stop of
// sweepMove(narrowMask, ...) toward the same target from the same walk, as long as no sensor
// reacted in between: true when *narrowStop (and *narrowNormal) were written.
bool sweep(int mask, int narrowMask, GameEntity* mover, const vec3& target, vec3* stop, vec3* outNormal,
           vec3* narrowStop, vec3* narrowNormal) {
    const vec3 pos = mover->position;
    const float hw = mover->boxWidth / 2, hd = mover->boxDepth / 2;
    const vec3 offsets[5] = {{0, 0, 0}, {-hw, 0, -hd}, {hw, 0, -hd}, {hw, 0, hd}, {-hw, 0, hd}};

    // The five rays walk the grid together: each cell is visited once, and each ray meets
    // the entries of its own cells in the order its own query would.
    vec3 froms[5], tos[5];
    GridRect rects[5], all;
    const int* cellMasks = cellMaskTable();
    bool anything = false;
    for (int k = 0; k < 5; ++k) {
        const vec3& o = offsets[k];
        froms[k] = vec3Add(pos, o);
        tos[k] = vec3Add(target, o);
        const GridRect r = segmentCells(froms[k], tos[k]);
        rects[k] = r;
        for (int row = r.row0; row <= r.row1 && !anything; ++row)
            for (int col = r.col0; col <= r.col1; ++col)
                if (cellMasks[row * kGridSize + col] & mask) {
                    anything = true;
                    break;
                }
        if (k == 0) {
            all = r;
        } else {
            all.row0 = std::min(all.row0, r.row0);
            all.row1 = std::max(all.row1, r.row1);
            all.col0 = std::min(all.col0, r.col0);
            all.col1 = std::max(all.col1, r.col1);
        }
    }
    // No cell under any ray holds an entry of the mask: nothing is met, nothing touched.
    if (!anything) {
        *stop = target;
        if (narrowStop) *narrowStop = target;
        return true;
    }

    SweepRay rays[5];
    for (int k = 0; k < 5; ++k) {
        rays[k].cells = rects[k];
        rays[k].segment = makeSegmentProbe(froms[k], tos[k]);
        rays[k].wide.nearestSq = distanceSq(rays[k].wide.nearest, rays[k].segment.from);
        rays[k].narrow.nearestSq = rays[k].wide.nearestSq;
    }
    GridContainer* const* cells = cellTable();
    for (int row = all.row0; row <= all.row1; ++row)
        for (int col = all.col0; col <= all.col1; ++col) {
            if ((cellMasks[row * kGridSize + col] & mask) == 0) continue;
            const GridContainer* c = cells[row * kGridSize + col];
            if (!c) continue;
            int walking[5], n = 0;
            for (int k = 0; k < 5; ++k) {
                const GridRect& r = rays[k].cells;
                if (row >= r.row0 && row <= r.row1 && col >= r.col0 && col <= r.col1) walking[n++] = k;
            }
            if (n == 0) continue;
            GameEntity* const* entry = c->data();
            const GridEntryBounds* bounds = c->bounds.data();
            for (size_t i = 0, size = c->size(); i < size; ++i) {
                if ((bounds[i].mask & mask) == 0 || entry[i] == mover) continue;
                const bool narrowToo = (bounds[i].mask & narrowMask) != 0;
                for (int w = 0; w < n; ++w) rays[walking[w]].meet(entry[i], bounds[i], narrowToo);
            }
        }

    *stop = sweepStop(rays, &SweepRay::wide, offsets, pos, target, outNormal);
    bool touchedAny = false;
    for (int k = 0; k < 5; ++k)
        if (GameEntity* sensor = rays[k].touched[0]) {
            sensor->onSensorTouched(mover);
            touchedAny = true;
        }
    // A sensor's reaction may move things: the narrower sweep must then walk again. Without
    // one, nothing changed between the two, and the narrower mask's sensors (a part of the
    // wider one's) are none either.
    if (!narrowStop || touchedAny) return false;
    *narrowStop = sweepStop(rays, &SweepRay::narrow, offsets, pos, target, narrowNormal);
    return true;
}

} // namespace

vec3 sweepMove(int mask, GameEntity* mover, const vec3& target, vec3* outNormal) {
    vec3 p;
    sweep(mask, 0, mover, target, &p, outNormal, nullptr, nullptr);
    return p;
}

vec3 sweepMoveTwice(int mask, int narrowMask, GameEntity* mover, const vec3& target, vec3* outNormal, vec3* narrowStop,
                    vec3* narrowNormal, bool* narrowGiven) {
    vec3 p;
    *narrowGiven = sweep(mask, narrowMask & mask, mover, target, &p, outNormal, narrowStop, narrowNormal);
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
        if (e->collisionMask == 0) setCollisionMask(e, kMaskWall);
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
