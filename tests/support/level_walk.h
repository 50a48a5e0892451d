// Walking a level file's collision boxes: where a walker gets from a start point over a fine
// grid, as a test's stand-in for a person playing the level. Header-only, so the tests that
// read packed levels share it without linking the world.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <queue>
#include <utility>
#include <vector>

#include "world/level/level_file.h"

/// Whether a walker of half-size `r` standing at (x, z) overlaps a collision box (optional
/// layers included).
inline bool blockedAt(const LevelData& level, float x, float z, float r) {
    for (const CollisionRecord& c : level.collisions)
        if (std::fabs(x - c.centreX) < c.width / 2 + r && std::fabs(z - c.centreZ) < c.depth / 2 + r) return true;
    return false;
}

/// The cells of a 0.1-unit grid over the level's first 30 x 30 units that a walker of half-size
/// `r` (level units) reaches from (fx, fz), blocked by every collision box (optional layers
/// included, as on a visit that shows them all).
class LevelWalk {
public:
    static constexpr float kStep = 0.1f;
    static constexpr int kSide = 300;

    LevelWalk(const LevelData& level, float fx, float fz, float r) : seen_(kSide * kSide, 0) {
        auto blocked = [&](float x, float z) { return blockedAt(level, x, z, r); };
        const int sx = cell(fx), sz = cell(fz);
        if (!inside(sx, sz)) return;
        std::queue<std::pair<int, int>> open;
        open.push({sx, sz});
        seen_[index(sx, sz)] = 1;
        while (!open.empty()) {
            auto [x, z] = open.front();
            open.pop();
            for (auto [dx, dz] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, nz = z + dz;
                if (!inside(nx, nz) || seen_[index(nx, nz)]) continue;
                if (blocked(static_cast<float>(nx) * kStep, static_cast<float>(nz) * kStep)) continue;
                seen_[index(nx, nz)] = 1;
                open.push({nx, nz});
            }
        }
    }

    /// Whether the walk comes within two grid steps of (x, z).
    bool reaches(float x, float z) const {
        for (int j = cell(z) - 2; j <= cell(z) + 2; ++j)
            for (int i = cell(x) - 2; i <= cell(x) + 2; ++i)
                if (inside(i, j) && seen_[index(i, j)]) return true;
        return false;
    }

    /// The distance from (x, z) to the nearest cell the walk reaches (infinite when none).
    float nearest(float x, float z) const {
        float best = std::numeric_limits<float>::infinity();
        for (int j = 0; j < kSide; ++j)
            for (int i = 0; i < kSide; ++i)
                if (seen_[index(i, j)])
                    best = std::min(best,
                                    std::hypot(static_cast<float>(i) * kStep - x, static_cast<float>(j) * kStep - z));
        return best;
    }

private:
    static int cell(float v) { return static_cast<int>(std::lround(v / kStep)); }
    static bool inside(int x, int z) { return x >= 0 && z >= 0 && x < kSide && z < kSide; }
    static size_t index(int x, int z) { return static_cast<size_t>(z * kSide + x); }

    std::vector<char> seen_;
};
