// The loaded level: it reads a level file, owns the level's baked geometry and its entry
// points, and turns the file's records into live entities in five build phases that the
// game context runs one per loading step:
//   0 meshes (baked into the atlas where they can be merged), the music, the snow flag;
//   1 collision boxes and FLOOR rectangles;
//   2 the pooled blank enemies and the spawn points (with one template enemy per type);
//   3 the pooled triggers, items, transitions, objects, dialog and message triggers;
//   4 entry points, decorations, shops, effects, and the optional layers of this visit.
// The registry draws the level through its three ground passes (LevelGroundPasses) before
// the entities.
//
// What the build asks of the game context that loads it (mode, difficulty, particle pool)
// comes in AreaBuildSettings, so the level is built the same way in play and in tests; the
// level's music is asked of the game services (world/game_services.h).
// Entities the build makes belong to the registry (owned or pooled, see
// world/entity/entity_registery.h); the Area owns only its geometry and template enemies.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/types.h"
#include "engine/render/drawable.h"
#include "world/entity/entity_registery.h"
#include "world/level/level_file.h"

class StaticGeometry;
class ParticlePool;
class AICombatCharacterEntity;

/// Blank enemies made in advance: 10 plus the spawn points' maxAlive, less those pooled.
inline constexpr int kEnemyPrefillBase = 10;
/// Triggers kept in the pool after phase 3.
inline constexpr int kTriggerPrefill = 30;
inline constexpr const char* kPortalParticles = "game/data/particles/portal.psi";
inline constexpr const char* kPortalTexture = "game/data/images/particles/particle15";

/// What the loading game context tells the build.
struct AreaBuildSettings {
    /// 0 campaign, 1 survival (the context's contextMode).
    int mode = 0;
    /// The context's difficulty (getDifficulty): 0, 1 or 2 cap the enemy prefill.
    int difficulty = 1;
    /// The context's own next index (dialogs of a completed level compare the progress).
    int nextIndex = 0;
    /// False when the loader is no game context: effects are not spawned.
    bool gameContext = true;
    /// The loader's particle pool (portals, effects); null spawns nothing.
    ParticlePool* particles = nullptr;
};

/// The enemy prefill of a level: 10 + the spawn points' maxAlive - the enemies already
/// pooled, at least 0, capped by difficulty (0: 20, 1: 30, 2: 45; others only by the int
/// range). The sum is taken in 64 bits: the file's maxAlive values may add up beyond an int.
int enemyPrefillCount(s64 maxAliveSum, int pooledEnemies, int difficulty);

/// The enemy type of a spawn point's type name: "zombie" 1 .. "shadowlucas" 9, "lucasorb"
/// 15; any other name 0.
int areaEnemyType(const std::string& typeName);

/// One step of the variant pass's generator (the float generator's step on a seed of its own).
inline u32 variantNext(u32 seed) { return floatGeneratorStep(seed); }

class Area : public Drawable, public LevelGroundPasses {
public:
    /// Reads the level file at `path`. A missing or malformed file gives an empty level and
    /// the reader's message on the console.
    explicit Area(const std::string& path, AreaBuildSettings settings = {});
    /// A level over data already in memory (tests).
    Area(const LevelData& data, AreaBuildSettings settings);
    /// Deletes the geometry and the template enemies; the built entities belong to the registry.
    ~Area() override;
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;

    /// Runs build phase `phase` (0 to 4; others do nothing). `levelCompleted`: the player has
    /// already completed this level.
    void build(bool levelCompleted, int phase);

    /// The ground passes: base (neither flag), overlay (blended only), top (blended overlays
    /// and overlays that were not merged, then the merged mesh).
    void drawBaseMeshes() override;
    void drawOverlayMeshes() override;
    void drawTopMeshes() override;
    /// Every geometry from the last to the first (the registry uses the three passes).
    void draw() override;

    /// The first entry point named `entryPointName`, else the first entry point; (0, 0, 0)
    /// with a console line when the level has none.
    vec3 entryPoint() const;

    /// The optional layers of one visit from `seed` (phase 4 seeds it from the clock).
    void enableVariantLayers(u32 seed);

    AreaBuildSettings settings;
    int meshCount = 0;
    LevelData levelData;
    /// One slot per mesh record; null before phase 0 and after a mesh was merged.
    std::vector<StaticGeometry*> meshes;
    StaticGeometry* mergedMesh = nullptr;
    int spawnPointCount = 0;
    int gravestoneCount = 0;
    int bannerCount = 0;
    int bookcaseCount = 0;
    int icestatueCount = 0;
    std::vector<vec3> entryPositions;
    std::vector<std::string> entryNames;
    std::vector<AICombatCharacterEntity*> templateEnemies;
    int snow = 0;

private:
    void buildMeshes();
    void buildCollisions();
    void buildEnemies(bool levelCompleted);
    void buildTriggersAndObjects(bool levelCompleted);
    void buildPlaces();
};
