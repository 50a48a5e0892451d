#include "world/ai/path_search.h"

#include <algorithm>
#include <cmath>

namespace {

// The integer part of sqrt(n), by table for every squared distance two cells of the grid
// can be apart (the same float root the formula takes), by the root beyond.
constexpr int kMaxCellDistanceSq = (kPathCols + 1) * (kPathCols + 1) + (kPathRows + 1) * (kPathRows + 1);
struct RootTable {
    u8 root[kMaxCellDistanceSq + 1];
    RootTable() {
        for (int n = 0; n <= kMaxCellDistanceSq; ++n) root[n] = static_cast<u8>(std::sqrt(static_cast<float>(n)));
    }
};
const RootTable kRoots;

// The integer part of the distance between two cells, in cells.
int cellDistance(int col, int row, const PathCell& c) {
    const int dc = col - c.col, dr = row - c.row;
    const long long n = static_cast<long long>(dc) * dc + static_cast<long long>(dr) * dr;
    if (n <= kMaxCellDistanceSq) return kRoots.root[n];
    const float fc = static_cast<float>(dc), fr = static_cast<float>(dr);
    return static_cast<int>(std::sqrt(fc * fc + fr * fr));
}

// The heap's order: the top is the lowest score, the earliest opened among equals. A type
// of its own rather than a function pointer, so the heap steps inline the comparison.
struct LaterThan {
    bool operator()(const PathSearch::OpenEntry& a, const PathSearch::OpenEntry& b) const {
        return a.cost > b.cost || (a.cost == b.cost && a.order > b.order);
    }
};
constexpr LaterThan laterThan;

// The search's own opens and pops are forced inline: four opens and one pop per node are
// most of its time, and the compiler leaves them as calls otherwise.
[[gnu::always_inline]] inline void openCell(PathSearch& s, int col, int row, float g, PathNode* parent) {
    // isCellBlocked, with the cell's node looked up once.
    PathNode* n = pathNodeAt(col, row);
    if (!n || n->blocked || s.isBlockedBeside(col, row)) return;
    if (n->closed || n->cost == 0.0f) return;
    const int h = cellDistance(col, row, s.goalCell);
    n->cost = g + n->cost + static_cast<float>(h);
    n->closed = 1;
    n->parent = parent;
    n->col = col;
    n->row = row;
    s.openList.push_back({n->cost, s.openCount++, n});
    std::push_heap(s.openList.begin(), s.openList.end(), laterThan);
    s.touched.push_back(n);
}

[[gnu::always_inline]] inline PathNode* popBest(PathSearch& s) {
    if (s.openList.empty()) return nullptr;
    // A node is opened once per search (it is closed then), so it is on the list once and
    // its score does not change while it waits.
    std::pop_heap(s.openList.begin(), s.openList.end(), laterThan);
    PathNode* best = s.openList.back().node;
    s.openList.pop_back();
    return best;
}

} // namespace

void PathSearch::openNeighbour(int col, int row, float g, PathNode* parent) { openCell(*this, col, row, g, parent); }

PathNode* PathSearch::popBestOpen() { return popBest(*this); }

void PathSearch::resetPathNodes() {
    for (PathNode* n : touched) {
        n->cost = kPathResetCost;
        n->closed = 0;
        n->parent = nullptr;
    }
    touched.clear();
}

void PathSearch::clearPath() {
    cellPath.clear();
    waypoints.clear();
}

bool PathSearch::findPath(const vec3& from, const vec3& to, float width, float depth) {
    boxWidth = width;
    boxDepth = depth;
    goal = to;
    goalCell = pathCellOf(to);
    const PathCell target = goalCell;
    const bool reachable = onPathGrid(to) && !isCellBlocked(target.col, target.row);

    // A start off the grid has no node to begin from.
    if (!onPathGrid(from)) {
        clearPath();
        openList.clear();
        openCount = 0;
        return false;
    }
    const PathCell start = pathCellOf(from);
    PathNode* startNode = pathNodeAt(start.col, start.row);
    startNode->parent = nullptr;
    startNode->closed = 1;
    touched.push_back(startNode);

    int nodes = 0;
    bool found = false;
    PathNode* current = startNode;
    // The cell of the point the search stands on: first the start's, then that of the best
    // open node's corner (50 col, 50 row), which is the node's own cell.
    PathCell c = start;
    for (;;) {
        current = pathNodeAt(c.col, c.row);
        // Less than one cell apart: the same cell.
        if (reachable && c == target) {
            found = nodes != kMaxNodes;
            break;
        }
        if (nodes == kMaxNodes) break;
        current->col = c.col;
        current->row = c.row;
        const float g = static_cast<float>(static_cast<int>(current->cost)) + 1.0f;
        openCell(*this, c.col, c.row - 1, g, current);
        openCell(*this, c.col + 1, c.row, g, current);
        openCell(*this, c.col, c.row + 1, g, current);
        openCell(*this, c.col - 1, c.row, g, current);
        PathNode* best = popBest(*this);
        if (!best) break;
        ++nodes;
        c = PathCell{best->col, best->row};
    }

    openList.clear();
    openCount = 0;
    if (!found) {
        clearPath();
        resetPathNodes();
        return false;
    }
    cellPath.clear();
    const PathNode* n = current;
    for (; n && n->parent; n = n->parent) cellPath.push_back({n->col, n->row});
    cellPath.push_back(start);
    // Into the list the controller already holds, so a search allocates only while its
    // paths grow longer than any before.
    buildWaypointsInto(waypoints);
    resetPathNodes();
    return true;
}

std::vector<vec3> PathSearch::buildWaypoints() const {
    std::vector<vec3> out;
    buildWaypointsInto(out);
    return out;
}

void PathSearch::buildWaypointsInto(std::vector<vec3>& out) const {
    out.clear();
    const size_t n = cellPath.size();
    if (n <= 1) return;
    if (n == 2) {
        out.push_back(pathCellCentre(cellPath[0]));
        return;
    }
    out.reserve(n - 1);
    const float halfW = static_cast<float>((static_cast<int>(boxWidth) + 1) >> 1);
    const float halfD = static_cast<float>((static_cast<int>(boxDepth) + 1) >> 1);
    auto step = [&](size_t to, size_t from) {
        return PathCell{cellPath[to].col - cellPath[from].col, cellPath[to].row - cellPath[from].row};
    };
    PathCell prev = step(n - 2, n - 1);
    for (size_t i = n - 2; i >= 1; --i) {
        const PathCell dir = step(i - 1, i);
        vec3 w = pathCellCentre(cellPath[i]);
        // Back from where the path came in...
        if (prev.col == 1) w.x = w.x - 25.0f + halfW;
        else if (prev.col == -1) w.x = w.x + 25.0f - halfW;
        else if (prev.row == 1) w.z = w.z - 25.0f + halfD;
        else if (prev.row == -1) w.z = w.z + 25.0f - halfD;
        // ...and on toward where it leaves: at a turn the two meet at the inside corner.
        if (dir.col == 1) w.x = w.x + 25.0f - halfW;
        else if (dir.col == -1) w.x = w.x - 25.0f + halfW;
        else if (dir.row == 1) w.z = w.z + 25.0f - halfD;
        else if (dir.row == -1) w.z = w.z - 25.0f + halfD;
        out.push_back(w);
        prev = dir;
    }
    out.push_back(pathCellCentre(cellPath[0]));
}

void PathSearch::dropFirstWaypoint() {
    if (!cellPath.empty()) cellPath.pop_back();
    if (!waypoints.empty()) waypoints.erase(waypoints.begin());
}
