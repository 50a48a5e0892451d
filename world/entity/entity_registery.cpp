#include "world/entity/entity_registery.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/render/gl_state.h"
#include "world/entity/entity_file_table.h"

namespace EntityRegistery {
namespace {

// The registry's state lives in function statics so it exists before any other static
// initialiser can register something, and is never destroyed behind a late user's back.
std::vector<GameEntity*>& entityList() {
    static auto* list = new std::vector<GameEntity*>();
    return *list;
}

GridContainer** grid() {
    static GridContainer* cells[kCellCount] = {};
    return cells;
}

// How many registered entities each team has (the teams of the Team enumeration only).
int* teamCounts() {
    static int counts[kTeamNeutral + 1] = {};
    return counts;
}

bool countedTeam(int team) { return team >= 0 && team <= kTeamNeutral; }

void countTeam(GameEntity* e, int delta) {
    if (countedTeam(e->filedTeam)) teamCounts()[e->filedTeam] += delta;
}

// Brings the count of e's team to the team e has now.
void refileTeam(GameEntity* e) {
    if (e->team == e->filedTeam) return;
    countTeam(e, -1);
    e->filedTeam = e->team;
    countTeam(e, +1);
}

// Each cell's mask union, side by side so that a query refuses most cells without reaching
// their containers.
int* cellMasks() {
    static int masks[kCellCount] = {};
    return masks;
}

std::map<std::type_index, std::vector<GameEntity*>>& pool() {
    static auto* map = new std::map<std::type_index, std::vector<GameEntity*>>();
    return *map;
}

// Finished owned entities, out of the list and the grid, waiting for the next clear.
std::vector<GameEntity*>& keptList() {
    static auto* list = new std::vector<GameEntity*>();
    return *list;
}

std::vector<RegistryWatcher*>& watchers() {
    static auto* list = new std::vector<RegistryWatcher*>();
    return *list;
}

// Takes e out of the pool vector of its type, when it waits there.
void leavePool(GameEntity* e) {
    if (!e->inPool) return;
    std::vector<GameEntity*>& entries = pool()[std::type_index(typeid(*e))];
    auto at = std::find(entries.begin(), entries.end(), e);
    if (at != entries.end()) entries.erase(at);
    e->inPool = false;
}

void leaveKeptList(GameEntity* e) {
    if (!e->keptFinished) return;
    std::vector<GameEntity*>& kept = keptList();
    auto at = std::find(kept.begin(), kept.end(), e);
    if (at != kept.end()) kept.erase(at);
    e->keptFinished = false;
}

// Where a finished entity goes once it is out of the list and the grid.
void retire(GameEntity* e) {
    if (e->ownedByRegistry) {
        e->keptFinished = true;
        keptList().push_back(e);
    } else if (e->recyclable) {
        putInPool(e);
    }
}

void fileUnder(GameEntity* e, const GridRect& rect) {
    e->filedBounds = currentBounds(e);
    GridContainer** cells = grid();
    for (int row = rect.row0; row <= rect.row1; ++row)
        for (int col = rect.col0; col <= rect.col1; ++col) {
            GridContainer* c = cells[row * kGridSize + col];
            if (!c) continue;
            if (!c->refresh(e)) c->add(e);
            cellMasks()[row * kGridSize + col] = c->maskUnion;
        }
    e->gridCells = rect;
}

void leaveCells(GameEntity* e) {
    const GridRect rect = e->gridCells;
    GridContainer** cells = grid();
    for (int row = rect.row0; row <= rect.row1; ++row)
        for (int col = rect.col0; col <= rect.col1; ++col) {
            GridContainer* c = cells[row * kGridSize + col];
            if (!c) continue;
            auto at = std::find(c->begin(), c->end(), e);
            if (at != c->end()) c->remove(at);
            cellMasks()[row * kGridSize + col] = c->maskUnion;
        }
    e->gridCells = GridRect{};
}

GridRect currentCells(const GameEntity* e) {
    return coveredCells(e->position.x, e->position.z, e->boxWidth, e->boxDepth);
}

// Brings the entries of e's cells to e's current mask and box (their cells unchanged).
void refreshBounds(GameEntity* e) {
    const GridEntryBounds now = currentBounds(e);
    if (now.sameAs(e->filedBounds)) return;
    e->filedBounds = now;
    const GridRect rect = e->gridCells;
    GridContainer** cells = grid();
    for (int row = rect.row0; row <= rect.row1; ++row)
        for (int col = rect.col0; col <= rect.col1; ++col)
            if (GridContainer* c = cells[row * kGridSize + col]) {
                c->refresh(e);
                cellMasks()[row * kGridSize + col] = c->maskUnion;
            }
}

} // namespace

// ---- set-up and teardown

void init() {
    {
        FS::ReaderFile reader(kEntityFilePath);
        EntityFileTable table;
        readEntityFileTable(reader, table);
    }
    initGrid();
}

void initGrid() {
    GridContainer** cells = grid();
    for (int i = 0; i < kCellCount; ++i)
        if (!cells[i]) cells[i] = new GridContainer();
}

void destroyGrid() {
    GridContainer** cells = grid();
    for (int i = 0; i < kCellCount; ++i) {
        delete cells[i];
        cells[i] = nullptr;
        cellMasks()[i] = 0;
    }
    // Entities still registered are filed under cells that are gone.
    for (GameEntity* e : entityList()) e->gridCells = GridRect{};
    clearPool();
}

bool ClearRegistry() {
    std::vector<GameEntity*>& list = entityList();
    std::vector<GameEntity*>& kept = keptList();
    // Every watcher forgets what leaves before anything is pooled or deleted: a particle
    // pool that still listed a deleted emitter would update and draw freed memory, and one
    // listing a pooled emitter would run it while it waits for reuse.
    for (RegistryWatcher* w : watchers()) {
        for (GameEntity* e : list) w->entityLeaving(e);
        for (GameEntity* e : kept) w->entityLeaving(e);
    }
    while (!list.empty()) {
        GameEntity* e = list.front();
        unregisterEntity(e);
        if (e->ownedByRegistry) delete e;
        else if (e->recyclable) putInPool(e);
    }
    while (!kept.empty()) {
        GameEntity* e = kept.back();
        kept.pop_back();
        e->keptFinished = false;
        delete e;
    }

    GridContainer** cells = grid();
    int n = 0;
    for (int i = 0; i < kCellCount; ++i) {
        GridContainer* c = cells[i];
        if (!c) continue;
        if (c->count > 0) std::printf("EntityRegistery::ClearRegistry(): %d\n", ++n);
        c->clear();
        cellMasks()[i] = 0;
    }
    return list.empty();
}

void clearPool() {
    // Taken out before the deletions, so a destructor that looks at the pool finds it empty.
    std::map<std::type_index, std::vector<GameEntity*>> entries;
    entries.swap(pool());
    // An emitter retired in this step may still be listed by its particle pool.
    for (RegistryWatcher* w : watchers())
        for (auto& [type, list] : entries)
            for (GameEntity* e : list) w->entityLeaving(e);
    for (auto& [type, list] : entries)
        for (GameEntity* e : list) delete e;
}

void addWatcher(RegistryWatcher* w) {
    std::vector<RegistryWatcher*>& list = watchers();
    if (w && std::find(list.begin(), list.end(), w) == list.end()) list.push_back(w);
}

void removeWatcher(RegistryWatcher* w) {
    std::vector<RegistryWatcher*>& list = watchers();
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// ---- registration and the grid

void registerEntity(GameEntity* e) {
    if (!e || e->inRegistry) return;
    // In one place only: a pooled or kept entity registered again is no longer theirs.
    leavePool(e);
    leaveKeptList(e);
    entityList().push_back(e);
    e->inRegistry = true;
    e->filedTeam = e->team;
    countTeam(e, +1);
    fileUnder(e, currentCells(e));
}

void unregisterEntity(GameEntity* e) {
    if (!e) return;
    // Leaving the cells here too means no caller can leave a pointer to a forgotten entity
    // in the grid.
    leaveCells(e);
    std::vector<GameEntity*>& list = entityList();
    auto at = std::find(list.begin(), list.end(), e);
    if (at != list.end()) list.erase(at);
    if (e->inRegistry) countTeam(e, -1);
    e->inRegistry = false;
}

void updateCells(GameEntity* e, bool remove) {
    leaveCells(e);
    if (!remove) fileUnder(e, currentCells(e));
}

void refileEntity(GameEntity* e) {
    // Only registered entities are filed: a pooled or not yet registered one moves freely.
    if (!e->inRegistry) return;
    refileTeam(e);
    const GridRect now = currentCells(e);
    if (now == e->gridCells) {
        refreshBounds(e);
        return;
    }
    leaveCells(e);
    fileUnder(e, now);
}

void setCollisionMask(GameEntity* e, int mask) {
    e->collisionMask = mask;
    refileEntity(e);
}

void setTeam(GameEntity* e, int team) {
    e->team = team;
    if (e->inRegistry) refileTeam(e);
}

int registeredOfTeam(int team) { return countedTeam(team) ? teamCounts()[team] : 0; }

GridRect coveredCells(float x, float z, float w, float d) {
    // Inside the grid (every end from 0 up to 10,000) the columns and rows of the ends give
    // the rectangle directly; elsewhere the clamped indices are taken apart below.
    int c0, r0, c1, r1;
    if (cellCoordinateInside(x - w / 2, c0) && cellCoordinateInside(x + w / 2, c1) &&
        cellCoordinateInside(z - d / 2, r0) && cellCoordinateInside(z + d / 2, r1))
        return cellRectBetween(c0, r0, c1, r1);
    const int i0 = cellIndex(vec3{x - w / 2, 0, z - d / 2});
    const int i1 = cellIndex(vec3{x + w / 2, 0, z - d / 2});
    const int i2 = cellIndex(vec3{x - w / 2, 0, z + d / 2});
    // Ordered, so a box that reaches across 0 (where the mirrored cells run backwards) still
    // covers the cells of both sides instead of none.
    return cellRectBetween(i0 % kGridSize, i0 / kGridSize, i1 % kGridSize, i2 / kGridSize);
}

GameEntity* findByName(const std::string& name) {
    for (GameEntity* e : entityList())
        if (e->name == name) return e;
    return nullptr;
}

const std::vector<GameEntity*>& entities() { return entityList(); }

const std::vector<GameEntity*>& keptUntilClear() { return keptList(); }

GridContainer* cell(int index) {
    if (index < 0 || index >= kCellCount) return nullptr;
    return grid()[index];
}

GridContainer* const* cellTable() { return grid(); }

const int* cellMaskTable() { return cellMasks(); }

bool checkGrid(std::string* why) {
    auto fail = [&](const std::string& text) {
        if (why) *why = text;
        return false;
    };
    GridContainer** cells = grid();
    const std::vector<GameEntity*>& list = entityList();
    const bool haveGrid = cells[0] != nullptr;

    for (int i = 0; i < kCellCount; ++i) {
        GridContainer* c = cells[i];
        if (!c) continue;
        if (c->count != static_cast<int>(c->size()) || c->bounds.size() != c->size())
            return fail("cell " + std::to_string(i) + " count differs from its entries");
        int maskUnion = 0;
        for (const GridEntryBounds& b : c->bounds) maskUnion |= b.mask;
        if (maskUnion != c->maskUnion || maskUnion != cellMasks()[i])
            return fail("cell " + std::to_string(i) + " mask union differs from its entries");
        for (size_t k = 0; k < c->size(); ++k) {
            GameEntity* e = (*c)[k];
            if (!c->bounds[k].sameAs(e->filedBounds))
                return fail("cell " + std::to_string(i) + " holds a copy that differs from the entity's filed one");
            if (std::find(list.begin(), list.end(), e) == list.end())
                return fail("cell " + std::to_string(i) + " holds an unregistered entity");
            const GridRect& r = e->gridCells;
            const int row = i / kGridSize, col = i % kGridSize;
            if (row < r.row0 || row > r.row1 || col < r.col0 || col > r.col1)
                return fail("cell " + std::to_string(i) + " holds an entity not filed under it");
            if (std::count(c->begin(), c->end(), e) != 1)
                return fail("cell " + std::to_string(i) + " holds an entity twice");
        }
    }
    for (GameEntity* e : keptList()) {
        const std::string which = "kept entity '" + e->name + "'";
        if (!e->keptFinished || !e->ownedByRegistry) return fail(which + " is not marked kept and owned");
        if (e->inRegistry || e->inPool) return fail(which + " is also listed or pooled");
        if (std::count(keptList().begin(), keptList().end(), e) != 1) return fail(which + " is kept twice");
    }
    for (auto& [type, entries] : pool())
        for (GameEntity* e : entries) {
            const std::string which = "pooled entity '" + e->name + "'";
            if (!e->inPool) return fail(which + " is not marked pooled");
            if (e->inRegistry || e->keptFinished) return fail(which + " is also listed or kept");
            if (std::type_index(typeid(*e)) != type) return fail(which + " is pooled under another type");
            if (std::count(entries.begin(), entries.end(), e) != 1) return fail(which + " is pooled twice");
        }
    int counts[kTeamNeutral + 1] = {};
    for (GameEntity* e : list)
        if (countedTeam(e->team)) ++counts[e->team];
    for (int t = 0; t <= kTeamNeutral; ++t)
        if (counts[t] != teamCounts()[t]) return fail("team " + std::to_string(t) + " is counted wrongly");
    for (size_t k = 0; k < list.size(); ++k) {
        GameEntity* e = list[k];
        const std::string which = "entity " + std::to_string(k) + " '" + e->name + "'";
        if (e->team != e->filedTeam) return fail(which + " is counted under a team it no longer has");
        if (!e->inRegistry) return fail(which + " is listed but not marked registered");
        if (e->inPool || e->keptFinished) return fail(which + " is listed and also pooled or kept");
        if (std::count(list.begin(), list.end(), e) != 1) return fail(which + " is listed twice");
        if (!haveGrid) continue;
        if (!(e->gridCells == currentCells(e))) return fail(which + " is filed under cells its box no longer covers");
        if (!e->filedBounds.sameAs(currentBounds(e)))
            return fail(which + " is filed with a mask or box it no longer has");
        const GridRect& r = e->gridCells;
        for (int row = r.row0; row <= r.row1; ++row)
            for (int col = r.col0; col <= r.col1; ++col) {
                GridContainer* c = cells[row * kGridSize + col];
                if (std::find(c->begin(), c->end(), e) == c->end())
                    return fail(which + " is missing from cell " + std::to_string(row * kGridSize + col));
            }
    }
    return true;
}

// ---- recycling

void putInPool(GameEntity* e) {
    if (!e || e->inPool) return;
    pool()[std::type_index(typeid(*e))].push_back(e);
    e->inPool = true;
}

GameEntity* takeFromPool(const std::type_info& type) {
    std::vector<GameEntity*>& entries = pool()[std::type_index(type)];
    if (entries.empty()) return nullptr;
    GameEntity* e = entries.back();
    entries.pop_back();
    e->inPool = false;
    return e;
}

const std::vector<GameEntity*>& pooled(const std::type_info& type) { return pool()[std::type_index(type)]; }

GameEntity* takeMatchingFromPool(const std::type_info& type, int wanted, int (*kindOf)(GameEntity*)) {
    std::vector<GameEntity*>& entries = pool()[std::type_index(type)];
    if (entries.empty()) return nullptr;
    auto take = [&](size_t i) {
        GameEntity* e = entries[i];
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        e->inPool = false;
        return e;
    };
    for (size_t i = entries.size(); i-- > 0;)
        if (kindOf(entries[i]) == wanted) return take(i);
    for (size_t i = entries.size(); i-- > 0;)
        if (kindOf(entries[i]) == 0) return take(i);
    return take(entries.size() - 1);
}

// ---- the per-step and per-frame passes

void updateAll() {
    std::vector<GameEntity*>& list = entityList();
    // The size is read again before each entity: entities registered during the pass are
    // updated in it, and a retired entity's successor moves into its slot.
    for (size_t i = 0; i < list.size();) {
        GameEntity* e = list[i];
        if (e->isFinished()) {
            leaveCells(e);
            if (SpawnPoint* sp = e->getSpawnPoint()) {
                notifySpawnRemoved(sp);
                e->setActive(false);
            }
            // The spawn point's hook may have changed the list: find e again.
            if (i < list.size() && list[i] == e) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                countTeam(e, -1);
                e->inRegistry = false;
            } else {
                unregisterEntity(e);
            }
            retire(e);
            continue;
        }
        e->update();
        // An update that wrote the position, box or mask directly is re-filed here, so the
        // grid never lags more than one step behind the entity. The entity may have left the
        // list during its own update.
        refileEntity(e);
        if (i < list.size() && list[i] == e) ++i;
    }
}

float drawOrderKey(const GameEntity* e) {
    const float key = e->position.x * e->position.x + e->position.z * e->position.z;
    // A position that is not a number would break the sort's ordering (and std::sort may
    // then run past the list): such an entity is drawn last.
    return std::isnan(key) ? FLT_MAX : key;
}

bool drawOrderLess(const GameEntity* a, const GameEntity* b) { return drawOrderKey(a) < drawOrderKey(b); }

void sortForDraw() {
    std::vector<GameEntity*>& list = entityList();
    std::sort(list.begin(), list.end(), drawOrderLess);
}

void drawLayers() {
    std::vector<GameEntity*>& list = entityList();
    for (int layer = 0; layer < kEntityLayerCount; ++layer)
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->layer == layer) list[i]->draw();
}

void drawAll(LevelGroundPasses* area) {
    sortForDraw();
    glAlphaFunc(GL_GREATER, 0.3f);
    GLState::disable(GL_BLEND);
    if (area) {
        area->drawBaseMeshes();
        area->drawOverlayMeshes();
        area->drawTopMeshes();
    }
    GLState::enable(GL_BLEND);
    GLState::enable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.35f);
    drawLayers();
}

} // namespace EntityRegistery
