// The owner of the live game world: the list of registered entities in registration order,
// a 100 x 100 grid of 100-unit cells (covering x and z from 0 to 10,000) through which the
// queries find entities near a point, the recycling pool in which finished entities wait per
// exact run-time type to be reused, and the per-step update and per-frame draw passes.
// Module-level state behind free operations; main thread only. The factory that turns a
// level's entity type id into an object is world/level/entity_factory.h.
//
// Grid rule: an entity is filed under the cells its box (around its `position`) covered when
// it was last filed, and that rectangle is stored on the entity, so it always leaves exactly
// the cells it entered. Each of those cell entries carries a copy of the entity's collision
// mask and box ends (GridEntryBounds, also kept on the entity as `filedBounds`), which is all
// a query reads before an entry matches, so every change of a registered entity's position,
// box or mask goes through moveEntity, setEntityBox, setCollisionMask or refileEntity, and the
// next query sees it; updateAll also re-files an entity whose own update wrote its fields
// directly. The registry also counts its entities by team, so a team change of a registered
// entity goes through setTeam (or refileEntity after a direct write). checkGrid verifies the
// whole structure, copies and counts included.
//
// Lifetime rule: the registry either owns an entity or pools it; nothing is dropped on the
// floor. An entity is in exactly one place: the list (registered), the pool, the registry's
// finished-owned list, or with an owner outside the registry.
// - Owned (`ownedByRegistry` set): ClearRegistry deletes it. When it finishes, updateAll
//   takes it out of the list and the grid but keeps it (not updated, not drawn, not found by
//   any query) until the next ClearRegistry deletes it. Owned wins over recyclable: an owned
//   entity is never pooled. A clear also deletes the registered player: the player's own
//   watcher (world/player) marks it owned as it leaves and forgets `thePlayer`.
// - Pooled (`recyclable` set, not owned): when it finishes, or when ClearRegistry finds it
//   still registered, it goes into the pool of its exact run-time type. The pool deletes it
//   in clearPool (the game's shutdown, destroyGrid). A clear pools an entity mid-life, and
//   what it pointed at may be gone: its taker (takeFromPool) re-initialises it entirely
//   before registering it again.
// - Neither: the entity has an owner outside the registry, which unregisters it before it
//   deletes it (a carried-over player, an object a test keeps). The registry only forgets it.
// Before a clear pools or deletes anything, every RegistryWatcher (a particle pool listing
// its live emitters) is told which entities are leaving, so none stays listed. An entity's
// destructor must not reach other entities: a clear deletes them in list order.
//
// A new kind chooses with one line in its constructor or maker: `recyclable = 1` for the
// frequent short-lived ones that are reused (shots, spawned enemies, pickups, emitters);
// `ownedByRegistry = 1` for the ones that live as long as their level (level objects,
// bosses, enemies a spawn point does not recycle).
#pragma once

#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/math.h"
#include "world/entity/entity.h"
#include "world/entity/grid_container.h"

class SpawnPoint;
class AICombatCharacterEntity;
class PlayerCombatCharacterEntity;

/// Results of a segment or radius query: up to 20 entities hit, nearest first after a query
/// without includeTouching, in slots 0 .. count - 1 (the others stay null). The caller
/// provides it cleared (every slot null, count 0).
struct SegmentQueryResult {
    static constexpr int kMaxHits = 20;
    GameEntity* hits[kMaxHits] = {};
    /// The entry point of the nearest hit box (FLT_MAX in each component when none).
    vec3 nearestPoint{};
    /// The outward normal of the box face at nearestPoint.
    vec3 hitNormal{};
    int count = 0;
};

/// The touched list of a query: the sensors met, most recent first, each at most once.
inline constexpr int kTouchedCount = 5;

/// Something that lists registered entities without owning them (a particle pool and its
/// live emitters). Watchers add themselves with EntityRegistery::addWatcher.
class RegistryWatcher {
public:
    virtual ~RegistryWatcher() = default;
    /// `e` is leaving the registry and may be pooled or deleted next: stop listing it.
    virtual void entityLeaving(GameEntity* e) = 0;
};

/// What drawAll asks of the level: its three ground passes, drawn before the entities.
class LevelGroundPasses {
public:
    virtual ~LevelGroundPasses() = default;
    virtual void drawBaseMeshes() = 0;
    virtual void drawOverlayMeshes() = 0;
    virtual void drawTopMeshes() = 0;
};

namespace EntityRegistery {

inline constexpr int kGridSize = 100;
inline constexpr int kCellCount = kGridSize * kGridSize;
inline constexpr float kCellSize = 100.0f;
/// The cell size in whole units, for the integer division of a truncated coordinate.
inline constexpr int kCellUnits = static_cast<int>(kCellSize);
inline constexpr int kCollectLimit = 100;

// ---- set-up and teardown

/// Reads "game/data/compress/xml_bin/entity_file.bin" (throws the reader's error when it is
/// missing or short) and makes the 10,000 empty cells.
void init();
/// Makes the cells without reading the entity file (tests and tools).
void initGrid();
/// Deletes every cell, then empties the pool.
void destroyGrid();
/// Removes every entity: the watchers forget them first; then the player and the owned ones
/// (and the finished owned ones kept since the last clear) are deleted, the recyclable ones
/// pooled and the others forgotten. Prints one line per cell that still held entries. True
/// when the list is empty.
bool ClearRegistry();
/// Deletes every pooled entity (the watchers forget them first) and empties the pool.
void clearPool();
/// Adds a watcher that ClearRegistry tells about every entity it removes; once only.
void addWatcher(RegistryWatcher* w);
/// Removes a watcher (its destructor calls this).
void removeWatcher(RegistryWatcher* w);

// ---- registration and the grid

/// Appends e and files it under its cells; nothing when e is already registered. An entity
/// taken back from the pool or the kept list this way leaves it.
void registerEntity(GameEntity* e);
/// Takes e out of its cells and out of the list (order of the others kept).
void unregisterEntity(GameEntity* e);
/// remove: takes e out of the cells it was filed under. Otherwise files e under the cells
/// its box covers now (leaving any cells it was filed under first).
void updateCells(GameEntity* e, bool remove);
/// Column or row of one ground coordinate: |v| / 100, truncated. A coordinate too large for
/// an int (or not a number) lands beyond the grid and is clamped with the index.
inline s64 cellCoordinate(float v) {
    const float a = v < 0.0f ? -v : v;
    if (!(a < 1.0e9f)) return s64{1} << 40;
    return static_cast<s64>(a) / kCellUnits;
}
/// The column or row of a ground coordinate inside the grid (0 up to 10,000, where the
/// general rule's mirroring and wide integers are not needed); false outside.
inline bool cellCoordinateInside(float v, int& out) {
    if (!(v >= 0.0f && v < kCellSize * kGridSize)) return false;
    out = static_cast<int>(v) / kCellUnits;
    return true;
}
/// The rectangle of cells between columns c0, c1 and rows r0, r1, given in any order.
inline GridRect cellRectBetween(int c0, int r0, int c1, int r1) {
    GridRect r;
    r.row0 = static_cast<s16>(r0 < r1 ? r0 : r1);
    r.row1 = static_cast<s16>(r0 < r1 ? r1 : r0);
    r.col0 = static_cast<s16>(c0 < c1 ? c0 : c1);
    r.col1 = static_cast<s16>(c0 < c1 ? c1 : c0);
    return r;
}
/// The cell of a ground point: column |x| / 100, row |z| / 100, clamped to 0..9999.
inline int cellIndex(const vec3& p) {
    const s64 index = cellCoordinate(p.z) * kGridSize + cellCoordinate(p.x);
    if (index < 0) return 0;
    if (index > kCellCount - 1) return kCellCount - 1;
    return static_cast<int>(index);
}
/// The cells covered by a box of width w and depth d around (x, z).
GridRect coveredCells(float x, float z, float w, float d);
/// The first registered entity named `name`, or null.
GameEntity* findByName(const std::string& name);

/// The registered entities in list order.
const std::vector<GameEntity*>& entities();
/// Cell `index` (0..9999), or null before the grid is made.
GridContainer* cell(int index);
/// The 10,000 cells in index order (row * 100 + column), for loops over many of them; the
/// entries are null before the grid is made.
GridContainer* const* cellTable();
/// The mask union of each cell (GridContainer::maskUnion) in index order, kept side by side
/// for the queries; 0 for an empty cell and before the grid is made.
const int* cellMaskTable();
/// Finished owned entities kept until the next ClearRegistry, in the order they finished.
const std::vector<GameEntity*>& keptUntilClear();
/// True when the grid is consistent: every registered entity sits in exactly the cells it
/// is filed under, which are the cells its box covers, once each, and no cell holds an
/// entity that is not registered; and every entity is in one place only (list, pool or
/// kept list). On failure `why` (when given) says what is wrong.
bool checkGrid(std::string* why = nullptr);

// ---- recycling

/// Parks e in the pool vector of its exact run-time type (once: an entity already pooled
/// stays where it is). The pool now owns it.
void putInPool(GameEntity* e);
/// The last pooled entity of exactly `type`, taken out of the pool; null when none.
GameEntity* takeFromPool(const std::type_info& type);
/// The pool vector of exactly `type` (empty when never pooled).
const std::vector<GameEntity*>& pooled(const std::type_info& type);
/// From the pool vector of `type`, searching from the last entry: the first whose kind is
/// `wanted`; else the first whose kind is 0; else the last; null when empty.
GameEntity* takeMatchingFromPool(const std::type_info& type, int wanted, int (*kindOf)(GameEntity*));
/// A pooled enemy for `enemyType` (an exact match, else a blank type-0 enemy, else the
/// last one pooled); null when no enemy is pooled. Instantiated where the enemy class is
/// complete.
template <class Enemy = AICombatCharacterEntity>
Enemy* takeEnemyFromPool(int enemyType) {
    return static_cast<Enemy*>(takeMatchingFromPool(
        typeid(Enemy), enemyType, [](GameEntity* e) { return static_cast<int>(static_cast<Enemy*>(e)->enemyType); }));
}

// ---- the per-step and per-frame passes

/// Updates every entity; retires the finished ones (out of the grid and the list; kept
/// until the next clear when owned, else into the pool when recyclable). Entities
/// registered during the pass are updated in it.
void updateAll();
/// Sorts the list by x^2 + z^2 of the position, nearest to the origin first.
void sortForDraw();
/// x^2 + z^2 of e's position; a position that is not a number sorts last.
float drawOrderKey(const GameEntity* e);
/// a before b in the draw order.
bool drawOrderLess(const GameEntity* a, const GameEntity* b);
/// draw() of every entity, layer 0 to 4, in list order within a layer.
void drawLayers();
/// The frame's world pass: sort, the level's ground passes, then the entity layers.
void drawAll(LevelGroundPasses* area);

// ---- queries and movement

/// Every entity whose box the segment crosses (and, with includeTouching, every matching
/// entity under the segment's cells) with `mask`, except `ignore`. Sensors go to `touched`.
void segmentQuery(const vec3& from, const vec3& to, SegmentQueryResult* result, GameEntity** touched,
                  GameEntity* ignore, int mask, bool includeTouching);
/// The matching entities whose position lies within `radius` of `centre`, nearest first.
/// A negative radius finds nothing.
void radiusQuery(const vec3& centre, float radius, GameEntity** touched, GameEntity* ignore, int mask,
                 SegmentQueryResult* result);
/// False only when radiusQuery(centre, radius, ..., ignore, mask, ...) cannot list an entity
/// other than `except` whose team is `team` and whose health is above 0: the same cells and
/// entries are walked, without the box tests and the ordering of the hits.
bool radiusQueryMayListOfTeam(const vec3& centre, float radius, GameEntity* ignore, GameEntity* except, int mask,
                              int team);
/// Where `mover` going toward `target` stops: one unit short of the first box its centre or
/// a corner would meet. Touched triggers fire. Does not move the mover.
vec3 sweepMove(int mask, GameEntity* mover, const vec3& target, vec3* outNormal);
/// sweepMove(mask, mover, target, outNormal), and from the same walk the answer that
/// sweepMove(narrowMask, mover, target, narrowNormal) would give right after it (narrowMask
/// taken within mask): *narrowGiven says whether *narrowStop (and *narrowNormal, when it
/// stops short) were written. They are not when the first sweep touched a sensor, whose
/// reaction may change what a second sweep meets: the caller sweeps again.
vec3 sweepMoveTwice(int mask, int narrowMask, GameEntity* mover, const vec3& target, vec3* outNormal, vec3* narrowStop,
                    vec3* narrowNormal, bool* narrowGiven);
/// Puts e at p (position and box centre), re-filing it when its cells change.
void moveEntity(GameEntity* e, const vec3& p);
/// Gives e a new box extent, re-filing it when its cells change.
void setEntityBox(GameEntity* e, float width, float depth);
/// Gives e a new collision mask; a registered e's cell entries carry it from now on.
void setCollisionMask(GameEntity* e, int mask);
/// Gives e a new team; a registered e is counted under it from now on.
void setTeam(GameEntity* e, int team);
/// How many registered entities have `team` (one of the Team values; 0 for any other).
int registeredOfTeam(int team);
/// Re-files a registered e after its position, box or mask was written directly: its cells
/// and their entries' copies are brought to its fields.
void refileEntity(GameEntity* e);
/// The outward normal of e's box face at p.
vec3 getBoxHitNormal(const vec3& p, GameEntity* e);

// ---- whole-list operations, in list order (those over the level objects' kinds are in
// world/objects/level_object_queries.h)

/// True when some entity is an enemy with health above 0.
bool anyEnemyAlive();
/// Every entity of exactly `type` takes its full health as plain damage.
void killAllOfType(const std::type_info& type);
/// Activates the entities of level layer `bit` (a wall of mask 0 becomes 30).
void enableLayer(int bit);
/// The radar entities (radarKind 1) with health above 0, at most 100.
int collectRadarTargets(GameEntity** out);

} // namespace EntityRegistery
