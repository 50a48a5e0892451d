// The particle emitter behind every visual effect of the world (fire, ice, sparks, smoke,
// portals, weather, hit flashes). An emitter is a world entity holding up to 500 textured
// particles that it emits, moves and fades according to a particle definition, a ".psi"
// member of the data archive: a 128-byte head of emission settings followed by tagged
// extension chunks (additive blending, the emitter location, a clip polygon and a path).
//
// Particles live in the plane of the emitter's x and y (y up: gravity pulls velocity y down)
// and carry a third coordinate z that they keep. A particle's position advances by its
// velocity once per step; the accelerations, spin, size and colour changes are per time unit.
// Particles are drawn as quads turned by the isometric camera, through the sprite batch.
//
// Emitters are made, updated and counted by the game context's ParticlePool, retired and
// recycled by the entity registry, and drawn by the game context through render(). All
// emitters share one random generator of their own. Main thread only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/types.h"
#include "engine/render/texture.h"
#include "world/entity/entity.h"

namespace HGE {

/// The 128-byte head of a .psi file, stored little-endian as laid out here.
struct ParticleSystemInfo {
    u32 unused = 0;     ///< offset 0; kept as read, never used
    s32 emission = 0;   ///< particles per time unit
    float lifetime = 0; ///< system lifetime in time units; -1 endless
    float particleLifeMin = 0;
    float particleLifeMax = 0;
    float direction = 0; ///< radians
    float spread = 0;    ///< radians
    u8 relative = 0;     ///< nonzero: directions turn with the emitter's movement
    u8 padding[3] = {};
    float speedMin = 0, speedMax = 0;
    float gravityMin = 0, gravityMax = 0;
    float radialAccelMin = 0, radialAccelMax = 0;
    float tangentialAccelMin = 0, tangentialAccelMax = 0;
    float sizeStart = 0, sizeEnd = 0, sizeVariation = 0;
    float spinStart = 0, spinEnd = 0, spinVariation = 0;
    float colorStart[4] = {}; ///< r, g, b, a in 0..1
    float colorEnd[4] = {};
    float colorVariation = 0;
    float alphaVariation = 0;
};
static_assert(sizeof(ParticleSystemInfo) == 128, "the .psi head is 128 bytes");

/// The tags of the extension chunks after the head.
enum ParticleChunkTag : u8 {
    kChunkAdditive = 0,    ///< u8: nonzero draws additively
    kChunkLocation = 1,    ///< f32 x, f32 y: the emitter location (and previous location)
    kChunkSkipped = 2,     ///< skipped: 4 bytes plus the point count of the last list read
    kChunkClipPolygon = 3, ///< u32 n, n x (f32 x, y, z): clip polygon points
    kChunkPath = 4,        ///< u32 n, n x (f32 x, y, z): emitter path points
    kChunkPathValues = 5,  ///< f32 step time, u32 mode
};

/// A .psi file in memory: the head and what its chunks hold. Lists keep file order.
struct ParticleFile {
    ParticleSystemInfo info{};
    bool additive = false; ///< false unless a tag 0 chunk says otherwise
    bool hasLocation = false;
    float locationX = 0, locationY = 0;
    std::vector<vec3> clipPoints;
    std::vector<vec3> pathPoints;
    bool hasPathValues = false;
    float pathStepTime = 0;
    s32 pathMode = 0;
};

/// How a .psi file read.
enum class ParticleFileRead {
    Whole,   ///< head and every chunk read
    Damaged, ///< head read; a chunk ran past the end, so reading stopped before it
    Missing, ///< shorter than the head: no definition
};

/// Reads a .psi file of `size` bytes. Chunks are read while bytes remain; a chunk whose data
/// would run past the end stops the reading and is not applied.
ParticleFileRead readParticleFile(const u8* data, u64 size, ParticleFile& out);

/// The emitters' shared generator: state = state * 214013 + 2531011 (mod 2^32).
/// Seeds it with 0xCA890E1B unless it was seeded already.
void seedParticleRandomOnce();
/// Sets the generator's state (tests); it then counts as seeded.
void setParticleRandomState(u32 state);
/// The generator's state.
u32 particleRandomState();
/// Advances the generator: min + (state >> 16) / 65535 * (max - min).
float particleRandom(float min, float max);
/// The most draws particleRandomFractions makes at once.
constexpr int kMaxParticleDraws = 32;
/// The generator's next `count` draws (at most kMaxParticleDraws) as fractions, in order:
/// (state >> 16) / 65535 for each state, so that min + fraction * (max - min) is what
/// particleRandom(min, max) would give. The states are worked out from the current one at
/// once, not one after another; the generator ends `count` draws on.
void particleRandomFractions(float* fractions, int count);

/// 1 / sqrt(x) by the bit-level estimate (magic 0x5F3759DF) and one Newton step whose
/// half-factor is 0.4999.
float fastInverseSqrt(float x);

/// One call of the fixed-step wrapper: accumulator += dt; true (one step of `step` to run)
/// when it reached `step`, after which whole steps are taken off until it is below `step`
/// (the extra steps are dropped, not run).
bool advanceFixedStep(float& accumulator, float step, float dt);

/// Particles to emit from needed = emission * dt + residue: its integer part, clamped to
/// 0..maxCount; `residue` keeps needed minus its integer part (0 when needed is not finite).
int emissionCount(s32 emission, float dt, float& residue, int maxCount);

struct hgeParticle;
/// A particle's distance from the origin in (x, y).
float particleDistance(const hgeParticle& p);

/// Winding-number test of (px, py) against a closed polygon (last point equal to the first),
/// x and y only, with the edge test truncated to an integer. True when inside.
bool insideClipPolygon(const std::vector<vec3>& closedPolygon, float px, float py);
/// The same test against `polygon` closed by an edge from its last point back to its first.
bool insideClipRing(const std::vector<vec3>& polygon, float px, float py);

/// The particle colour as one A, R, G, B word: each component times 255, truncated, held to
/// 0..255 (a component outside 0..1 saturates instead of spilling into its neighbour).
u32 packParticleColor(const float rgba[4]);

/// One particle, 22 floats.
struct hgeParticle {
    float x, y;
    float velocityX, velocityY;
    float z;
    float gravity;
    float radialAccel;
    float tangentialAccel;
    float spin;
    float spinDelta;
    float size;
    float sizeDelta;
    float color[4];
    float colorDelta[4];
    float age;
    float terminalAge;
};
static_assert(sizeof(hgeParticle) == 22 * sizeof(float), "a particle is 22 floats");

class hgeParticleSystem : public GameEntity {
public:
    static constexpr int kMaxParticles = 500;
    static constexpr float kStopped = -2.0f;
    static constexpr float kEndless = -1.0f;

    /// A stopped emitter with no particles, fixed step 1 / fps (none for fps 0), loaded from
    /// psiPath and texturePath; draw layer 4, recyclable. A missing definition leaves every
    /// setting zero and the emitter without a texture.
    hgeParticleSystem(const char* psiPath, const char* texturePath, float fps);
    ~hgeParticleSystem() override;

    /// Takes the definition from the cache, or reads psiPath (and caches it), then holds the
    /// texture of texturePath; true. A missing or short file changes nothing; false.
    bool load(const char* psiPath, const char* texturePath);
    /// What a new emitter whose definition is missing holds: every setting zero, additive off,
    /// no clip polygon or path, no texture. Such an emitter emits nothing and finishes at its
    /// first step once fired.
    void blankDefinition();

    /// The fixed-step wrapper: at most one updateStep per call (see advanceFixedStep); with
    /// no fixed step, updateStep(dt).
    void update(float dt);
    /// One simulation step of dt time units: ages, moves and kills particles, emits, sorts.
    void updateStep(float dt);

    /// Puts the emitter at (x, y, z). moveParticles carries the live particles along; without
    /// it a running emitter emits along the way from its old place on the next step.
    void moveTo(float x, float y, float z, bool moveParticles);
    /// Starts the emitter at (x, y, z): endless for lifetime -1, else counting from age 0.
    void fireAt(float x, float y, float z);

    /// The pool updates emitters and the game context renders them: the registry's per-step
    /// update and draw do nothing here.
    void update() override;
    void draw() override;
    /// Stopped with no live particle.
    bool isFinished() override;
    /// Draws the live particles into the sprite batch (clip polygon applied).
    virtual void render();

    /// The live particles, in their current order.
    const hgeParticle* particles() const { return particles_; }
    hgeParticle* particles() { return particles_; }

    ParticleSystemInfo info{};
    /// Points in x, y (z kept, unused); closed for drawing only while render runs.
    std::vector<vec3> clipPolygon;
    std::vector<vec3> path; ///< read from the definition, kept, unused
    bool additive = false;
    std::string textureName;
    s32 pathMode = 0;       ///< kept, unused
    float pathStepTime = 0; ///< kept, unused
    float locationZ = 0;
    float previousLocationZ = 0;
    float fixedStep = 0; ///< 1 / fps, or 0 for none
    float stepAccumulator = 0;
    float age = kStopped; ///< -2 stopped, -1 endless, otherwise time since firing
    float emissionResidue = 0;
    float previousLocationX = 0, previousLocationY = 0;
    float locationX = 0, locationY = 0;
    float drawOffsetX = 0, drawOffsetY = 0; ///< added to every particle when drawn
    int particlesAlive = 0;
    TexturePtr texture;

private:
    void clearClipAndPath();
    void emit(int n);
    // Writes the step's particles (the survivors moved, then the ones emitted) back into the
    // emitter's array in the order of their distance.
    void sortParticles();

    hgeParticle particles_[kMaxParticles]{};
};

} // namespace HGE
