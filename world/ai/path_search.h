// One AI controller's path state and its best-first search over the shared grid
// (world/ai/path_grid.h): the open list in the order cells were opened, the cells the
// search touched, the cell path it found (target first, start last) and the world
// waypoints made from it (walking order), consumed one by one as the owner walks.
//
// A search takes at most 200 nodes; a start off the grid, an exhausted open list or the
// node limit leave no path, and the owner steers straight at its goal.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "world/ai/path_grid.h"

class PathSearch {
public:
    static constexpr int kMaxNodes = 200;

    /// One search from `from` to `to` for an owner whose box is `boxWidth` x `boxDepth`:
    /// fills the cell path and the waypoints and returns true, or clears both and returns
    /// false. Every grid node it touched is reset before it returns.
    bool findPath(const vec3& from, const vec3& to, float boxWidth, float boxDepth);
    /// Opens (col, row) from `parent` with path cost g, unless it is blocked, already
    /// closed, or its weight is exactly 0.
    void openNeighbour(int col, int row, float g, PathNode* parent);
    /// The open node with the lowest score (the earliest opened wins a tie), taken off the
    /// open list; null when the list is empty.
    PathNode* popBestOpen();
    /// Every touched node back to weight 1.0, open and parentless; the touched list emptied.
    void resetPathNodes();
    /// The cell is blocked, or the owner's box is too wide for it: wider and deeper than a
    /// cell, a blocked diagonal neighbour blocks it; only wider, a blocked side (x)
    /// neighbour; only deeper, a blocked z neighbour. Cells off the grid are blocked.
    bool isCellBlocked(int col, int row) const { return pathCellBlocked(col, row) || isBlockedBeside(col, row); }
    /// The part of isCellBlocked that the owner's size adds: the neighbours that block a box
    /// wider or deeper than a cell.
    bool isBlockedBeside(int col, int row) const {
        const bool wide = boxWidth > kPathCellSize, deep = boxDepth > kPathCellSize;
        if (wide && deep)
            return pathCellBlocked(col - 1, row - 1) || pathCellBlocked(col + 1, row - 1) ||
                   pathCellBlocked(col - 1, row + 1) || pathCellBlocked(col + 1, row + 1);
        if (wide) return pathCellBlocked(col - 1, row) || pathCellBlocked(col + 1, row);
        if (deep) return pathCellBlocked(col, row - 1) || pathCellBlocked(col, row + 1);
        return false;
    }
    /// The waypoints of the cell path: cell centres, a turn's corner moved toward the
    /// inside by 25 minus half the owner's size.
    std::vector<vec3> buildWaypoints() const;
    /// The same waypoints written over `out`, whose room is kept.
    void buildWaypointsInto(std::vector<vec3>& out) const;

    /// The first waypoint was reached: it and the last cell-path entry go.
    void dropFirstWaypoint();
    /// Clears the cell path and the waypoints (a failed search).
    void clearPath();

    /// One open node: its score when opened and its place in the opening order.
    struct OpenEntry {
        float cost;
        u32 order;
        PathNode* node;
    };
    /// The open nodes as a heap on (score, opening order): the same choice as a scan of the
    /// list in opening order that keeps the first of equal scores, without the scan.
    std::vector<OpenEntry> openList;
    u32 openCount = 0;
    std::vector<PathNode*> touched;
    std::vector<PathCell> cellPath;
    std::vector<vec3> waypoints;
    /// Wall-clock milliseconds of the last search.
    u32 lastSearchMs = 0;
    /// The point the last search aimed at, and its cell.
    vec3 goal{};
    PathCell goalCell{};
    /// The owner's box, read by isCellBlocked and buildWaypoints during a search.
    float boxWidth = 40.0f;
    float boxDepth = 40.0f;
};
