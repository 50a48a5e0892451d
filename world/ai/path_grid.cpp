/*
 * Holds the grid and schedule shared by the searches, and steps the turn counters.
 */
#include "world/ai/path_grid.h"

#include <cmath>

PathNode pathGrid[kPathCellCount];
PathSchedule pathSchedule;

bool onPathGrid(const vec3& p) {
    return p.x >= 0.0f && p.x < kPathCols * kPathCellSize && p.z >= 0.0f && p.z < kPathRows * kPathCellSize;
}

vec3 pathCellCentre(const PathCell& c) { return {kPathCellSize * c.col + 25.0f, 0.0f, kPathCellSize * c.row + 25.0f}; }

void resetPathGrid() {
    for (PathNode& n : pathGrid) n = PathNode{};
}

void PathSchedule::advance(int n) {
    updateCount += 1;
    if (updateCount >= n) {
        updateCount = 0;
        // With n = 1 both counters wrap to 0 on each update, so a lone controller always has the
        // turn.
        searchTurn += 1;
        if (searchTurn >= n) searchTurn = 0;
    }
}

void PathSchedule::passTurn(int n) {
    searchTurn += 1;
    if (searchTurn >= n) searchTurn = 0;
}
