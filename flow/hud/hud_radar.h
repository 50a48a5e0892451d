// The radar in the top-right corner: coloured dots that show, relative to the player, the
// living enemies (red), the level's living spawn points (orange), its exit (yellow) and its
// shops (violet). Targets within range lie proportionally inside the circle, farther ones on
// its rim in their direction. It reads its targets and owns none of them; its 100 dots are
// made once and reused every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/render/sprite.h"

class GameEntity;
class SpawnPoint;
class ShopPoint;

/// Where a target shows on the radar, relative to its centre, in screen pixels: the offset
/// scaled by radius / range, at most `radius` long (height counts), its ground axes turned
/// by 45 degrees onto the screen's.
void radarOffset(const vec3& player, const vec3& target, float range, float radius, float out[2]);

class hudRadar {
public:
    static constexpr int kTargetCount = 100;

    /// Owns `dot` (may be null) and makes the 100 blips from it.
    explicit hudRadar(Sprite* dot);
    ~hudRadar();
    hudRadar(const hudRadar&) = delete;
    hudRadar& operator=(const hudRadar&) = delete;

    /// The radar's centre and radius; the centre dot is placed there.
    void setCentre(const int point[2], float radius);
    /// Empties the exit, spawn-point and shop lists, then fills them: `exit` (may be null),
    /// the spawn points (none in survival play) and the shops, each list at most 100 long.
    void setFixedTargets(GameEntity* exit, SpawnPoint* const* spawnPoints, int spawnCount, ShopPoint* const* shops,
                         int shopCount, bool survival);
    /// Copies this step's enemy list (at most 100 entries, the rest null).
    void setEnemies(GameEntity* const* enemies, int count);
    /// Places this frame's blips: enemies, spawn points, exit, shops, at most 100 in all.
    void update(const vec3& playerPosition, float range);
    /// The centre dot, then the blips in use.
    void draw();

    /// The blip `index` for the target at `target` with its scale and colour.
    void placeBlip(const vec3& playerPosition, const vec3& target, float range, float scale, int r, int g, int b);

    Sprite* centreSprite = nullptr;
    Sprite* blips[kTargetCount] = {};
    int blipCount = 0;
    int centreX = 0;
    int centreY = 0;
    float radius = 0.0f;
    GameEntity* exitTargets[kTargetCount] = {};
    GameEntity* spawnTargets[kTargetCount] = {};
    GameEntity* enemyTargets[kTargetCount] = {};
    GameEntity* shopTargets[kTargetCount] = {};
};

/// The range the game context passes: W × 30 / 480 × 10 = 640.
float radarRange();
