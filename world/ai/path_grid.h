// The path-finding grid: one static table of 48 x 68 cells of 50 units that covers the level
// (x from 0 to 2400, z from 0 to 3400), shared by every AI controller's search. A cell may be
// blocked; a search marks the cells it opens and resets every one of them before it returns,
// so searches never interleave. Also here: the schedule that lets one controller search per
// turn (a pass over the AI characters in update order).
//
// Cells outside the table are blocked: a position off the grid has no cell, and a neighbour
// test at the border reads nothing beyond it.
#pragma once

#include "engine/core/math.h"
#include "engine/core/types.h"

inline constexpr int kPathCols = 48;
inline constexpr int kPathRows = 68;
inline constexpr int kPathCellCount = kPathCols * kPathRows;
inline constexpr float kPathCellSize = 50.0f;
/// The step weight of a cell no search has touched yet, and of one a search has reset.
inline constexpr float kPathFreshCost = 2.0f;
inline constexpr float kPathResetCost = 1.0f;

/// One cell of the grid.
struct PathNode {
    /// The cell cannot be entered.
    u8 blocked = 0;
    /// Opened (or the start) in the search under way.
    u8 closed = 0;
    /// The step weight until a search opens the cell; its score while it is open.
    float cost = kPathFreshCost;
    /// The cell it was opened from; null for the start.
    PathNode* parent = nullptr;
    int col = 0;
    int row = 0;
};

/// The grid, built before main and kept for the whole run.
extern PathNode pathGrid[kPathCellCount];

/// A cell's coordinates.
struct PathCell {
    int col = 0;
    int row = 0;
    bool operator==(const PathCell&) const = default;
};

/// The cell of a ground position: x / 50 and z / 50, each truncated toward zero; a
/// coordinate too large for an int (or not a number) gives -1, no cell of the table.
inline PathCell pathCellOf(const vec3& p) {
    auto coordinate = [](float v) {
        const float c = v / kPathCellSize;
        return (c < 0.0f ? -c : c) < 1.0e6f ? static_cast<int>(c) : -1;
    };
    return {coordinate(p.x), coordinate(p.z)};
}
/// True when the position lies on the grid: 0 <= x < 2400 and 0 <= z < 3400.
bool onPathGrid(const vec3& p);
/// The node of (col, row), or null outside the table.
inline PathNode* pathNodeAt(int col, int row) {
    if (col < 0 || col >= kPathCols || row < 0 || row >= kPathRows) return nullptr;
    return &pathGrid[row * kPathCols + col];
}
/// True when (col, row) is outside the table or its node is blocked.
inline bool pathCellBlocked(int col, int row) {
    const PathNode* n = pathNodeAt(col, row);
    return !n || n->blocked;
}
/// The centre of a cell on the ground: (50 col + 25, 0, 50 row + 25).
vec3 pathCellCentre(const PathCell& c);
/// Every node back to its state before any search: open, not closed, weight 2.0.
void resetPathGrid();

/// The search schedule over the n AI characters: updateCount numbers the controllers within
/// one pass of n updates, searchTurn names the one whose turn it is.
struct PathSchedule {
    int updateCount = 0;
    int searchTurn = 0;

    /// One AI update: updateCount + 1; a full pass (n or more, as n may have shrunk) starts
    /// the next and moves the turn on.
    void advance(int n);
    /// The controller whose turn it is gives it to the next one.
    void passTurn(int n);
    /// True when the controller updating now has the turn.
    bool myTurn() const { return updateCount == searchTurn; }
};

/// The one schedule of the game.
extern PathSchedule pathSchedule;
