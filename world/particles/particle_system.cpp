#include "world/particles/particle_system.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <SFML/OpenGL.hpp>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/core/random.h"
#include "engine/render/gl_state.h"
#include "engine/render/iso_view.h"
#include "engine/render/sprite_batch.h"
#include "world/particles/distance_sort.h"
#include "world/particles/particle_info_cache.h"
#include "world/particles/particle_motion.h"

namespace HGE {

static_assert(std::endian::native == std::endian::little, "the .psi head is copied as stored");

namespace {

constexpr u32 kParticleSeed = 0xCA890E1Bu;

// A step's working arrays, shared by all emitters (main thread only): the step's particles,
// the survivors after their change in the order met and then the ones emitted, on their way
// back into the emitter's array in sorted order; their distances, the keys of those and the
// sorted order.
constexpr int kStepSize = hgeParticleSystem::kMaxParticles;
hgeParticle stepParticles[kStepSize];
float stepDistances[kStepSize];
u32 stepKeys[kStepSize];
s32 stepOrder[kStepSize];
DistanceKey sortScratch[2 * kStepSize];
constexpr float kHalfPi = kPi / 2.0f;

u32 randomState = 0;
bool randomSeeded = false;

// The generator advanced k + 1 times at once: state * multiplier[k] + increment[k].
struct RandomLeaps {
    u32 multiplier[kMaxParticleDraws];
    u32 increment[kMaxParticleDraws];
};

constexpr RandomLeaps makeRandomLeaps() {
    RandomLeaps leaps{};
    u32 m = 1, c = 0;
    for (int k = 0; k < kMaxParticleDraws; ++k) {
        m *= kRand15Multiplier;
        c = rand15GeneratorStep(c);
        leaps.multiplier[k] = m;
        leaps.increment[k] = c;
    }
    return leaps;
}

constexpr RandomLeaps kRandomLeaps = makeRandomLeaps();

// A new particle's draws, made at once and handed out in order as particleRandom gives them.
class ParticleDraws {
public:
    static constexpr int kCount = 17;
    static_assert(kCount <= kMaxParticleDraws, "one particle's draws are made at once");
    ParticleDraws() { particleRandomFractions(fractions_, kCount); }
    float next(float min, float max) { return min + fractions_[taken_++] * (max - min); }

private:
    float fractions_[kCount];
    int taken_ = 0;
};

vec3 readPoint(const u8* p) { return {FS::loadF32LE(p), FS::loadF32LE(p + 4), FS::loadF32LE(p + 8)}; }

// A random value between `start` and the point `variation` of the way to `end`, with the
// change per time unit that brings it to `end` at the particle's terminal age.
void varied(ParticleDraws& draws, float start, float end, float variation, float terminalAge, float& value,
            float& delta) {
    value = draws.next(start, start + (end - start) * variation);
    delta = (end - value) / terminalAge;
}

} // namespace

ParticleFileRead readParticleFile(const u8* data, u64 size, ParticleFile& out) {
    out = ParticleFile{};
    if (!data || size < sizeof(ParticleSystemInfo)) return ParticleFileRead::Missing;
    std::memcpy(&out.info, data, sizeof(ParticleSystemInfo));

    u64 pos = sizeof(ParticleSystemInfo);
    // Tag 2 skips by the size of the last point list read before it.
    u64 lastListCount = 0;
    while (pos < size) {
        const u8 tag = data[pos++];
        const u64 left = size - pos;
        switch (tag) {
        case kChunkAdditive:
            if (left < 1) return ParticleFileRead::Damaged;
            out.additive = data[pos] != 0;
            pos += 1;
            break;
        case kChunkLocation:
            if (left < 8) return ParticleFileRead::Damaged;
            out.hasLocation = true;
            out.locationX = FS::loadF32LE(data + pos);
            out.locationY = FS::loadF32LE(data + pos + 4);
            pos += 8;
            break;
        case kChunkSkipped:
            if (left < 4 + lastListCount) return ParticleFileRead::Damaged;
            pos += 4 + lastListCount;
            break;
        case kChunkClipPolygon:
        case kChunkPath: {
            if (left < 4) return ParticleFileRead::Damaged;
            const s32 n = FS::loadS32LE(data + pos);
            pos += 4;
            lastListCount = 0;
            if (n < 1) break;
            const u64 bytes = static_cast<u64>(n) * 12;
            if (!FS::countFits(static_cast<u64>(n), 12, left - 4)) return ParticleFileRead::Damaged;
            std::vector<vec3>& list = tag == kChunkClipPolygon ? out.clipPoints : out.pathPoints;
            list.reserve(list.size() + static_cast<size_t>(n));
            for (s32 i = 0; i < n; ++i) list.push_back(readPoint(data + pos + 12 * static_cast<u64>(i)));
            pos += bytes;
            lastListCount = static_cast<u64>(n);
            break;
        }
        case kChunkPathValues:
            if (left < 8) return ParticleFileRead::Damaged;
            out.hasPathValues = true;
            out.pathStepTime = FS::loadF32LE(data + pos);
            out.pathMode = FS::loadS32LE(data + pos + 4);
            pos += 8;
            break;
        default:
            // An unknown tag is the byte alone.
            break;
        }
    }
    return ParticleFileRead::Whole;
}

void seedParticleRandomOnce() {
    if (randomSeeded) return;
    setParticleRandomState(kParticleSeed);
}

void setParticleRandomState(u32 state) {
    randomState = state;
    randomSeeded = true;
}

u32 particleRandomState() { return randomState; }

float particleRandom(float min, float max) {
    randomState = rand15GeneratorStep(randomState);
    return min + static_cast<float>(randomState >> 16) / 65535.0f * (max - min);
}

void particleRandomFractions(float* fractions, int count) {
    if (count <= 0) return;
    const u32 state = randomState;
    for (int k = 0; k < count; ++k) {
        const u32 drawn = state * kRandomLeaps.multiplier[k] + kRandomLeaps.increment[k];
        fractions[k] = static_cast<float>(drawn >> 16) / 65535.0f;
    }
    randomState = state * kRandomLeaps.multiplier[count - 1] + kRandomLeaps.increment[count - 1];
}

float fastInverseSqrt(float x) {
    const u32 i = 0x5F3759DFu - (std::bit_cast<u32>(x) >> 1);
    const float y = std::bit_cast<float>(i);
    return y * (1.5f - 0.4999f * x * y * y);
}

bool advanceFixedStep(float& accumulator, float step, float dt) {
    accumulator += dt;
    if (!(accumulator >= step)) return false;
    // Whole steps come off one by one. A step too small to change the accumulator, or a
    // long run of them, ends in the exact remainder instead of a loop that never ends.
    for (int taken = 0; accumulator >= step; ++taken) {
        const float next = accumulator - step;
        if (taken == 64 || !(next < accumulator)) {
            accumulator = std::fmod(accumulator, step);
            if (!(accumulator < step)) accumulator = 0;
            break;
        }
        accumulator = next;
    }
    return true;
}

int emissionCount(s32 emission, float dt, float& residue, int maxCount) {
    const float needed = static_cast<float>(emission) * dt + residue;
    if (!std::isfinite(needed)) {
        residue = 0;
        return 0;
    }
    const float whole = std::trunc(needed);
    residue = needed - whole;
    if (!(whole > 0)) return 0;
    return whole >= static_cast<float>(maxCount) ? maxCount : static_cast<int>(whole);
}

float particleDistance(const hgeParticle& p) { return std::sqrt(p.x * p.x + p.y * p.y); }

namespace {

// One edge (a, b) of the winding count: +1 crossing upwards with the point on its left, -1
// crossing downwards with the point on its right, else 0.
int windingOfEdge(const vec3& a, const vec3& b, float px, float py) {
    // Truncated toward zero like an integer, kept as a float so no value is out of range.
    const float isLeft = std::trunc((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y));
    if (a.y <= py) return (py < b.y && isLeft > 0) ? 1 : 0;
    return (b.y <= py && isLeft < 0) ? -1 : 0;
}

} // namespace

bool insideClipPolygon(const std::vector<vec3>& v, float px, float py) {
    int winding = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) winding += windingOfEdge(v[i], v[i + 1], px, py);
    return winding != 0;
}

bool insideClipRing(const std::vector<vec3>& v, float px, float py) {
    if (v.empty()) return false;
    int winding = 0;
    for (size_t i = 0; i + 1 < v.size(); ++i) winding += windingOfEdge(v[i], v[i + 1], px, py);
    return winding + windingOfEdge(v.back(), v.front(), px, py) != 0;
}

u32 packParticleColor(const float rgba[4]) {
    auto byte = [](float c) -> u32 {
        const float v = c * 255.0f;
        if (!(v > 0)) return 0;
        return v >= 255.0f ? 255u : static_cast<u32>(v);
    };
    return byte(rgba[3]) << 24 | byte(rgba[0]) << 16 | byte(rgba[1]) << 8 | byte(rgba[2]);
}

hgeParticleSystem::hgeParticleSystem(const char* psiPath, const char* texturePath, float fps) {
    fixedStep = fps != 0.0f ? 1.0f / fps : 0.0f;
    seedParticleRandomOnce();
    load(psiPath, texturePath);
    layer = 4;
    recyclable = 1;
}

hgeParticleSystem::~hgeParticleSystem() = default;

bool hgeParticleSystem::load(const char* psiPath, const char* texturePath) {
    if (!psiPath) return false;
    if (const ParticleInfoCache::Record* cached = ParticleInfoCache::find(psiPath)) {
        clearClipAndPath();
        info = cached->info;
        additive = cached->additive;
    } else {
        const u8* data = getFileData(psiPath);
        if (!data) return false;
        ParticleFile file;
        const ParticleFileRead read = readParticleFile(data, sharedFileData->size, file);
        if (read == ParticleFileRead::Missing) {
            std::printf("Particle file too short: %s\n", psiPath);
            return false;
        }
        if (read == ParticleFileRead::Damaged) std::printf("Particle file damaged: %s\n", psiPath);
        clearClipAndPath();
        info = file.info;
        // A file without an additive chunk blends normally, whatever this emitter drew before.
        additive = file.additive;
        if (file.hasLocation) {
            locationX = previousLocationX = file.locationX;
            locationY = previousLocationY = file.locationY;
        }
        clipPolygon.insert(clipPolygon.end(), file.clipPoints.begin(), file.clipPoints.end());
        path.insert(path.end(), file.pathPoints.begin(), file.pathPoints.end());
        if (file.hasPathValues) {
            pathStepTime = file.pathStepTime;
            pathMode = file.pathMode;
        }
        ParticleInfoCache::store(psiPath, info, additive);
    }
    textureName = texturePath ? texturePath : "";
    texture = getTexture(textureName);
    return true;
}

void hgeParticleSystem::clearClipAndPath() {
    // A recycled emitter clips and moves by its new definition only, never by its earlier
    // ones (appended to, they would grow with every reuse).
    clipPolygon.clear();
    path.clear();
}

void hgeParticleSystem::blankDefinition() {
    clearClipAndPath();
    info = ParticleSystemInfo{};
    additive = false;
    textureName.clear();
    texture.reset();
}

void hgeParticleSystem::update(float dt) {
    if (fixedStep == 0.0f) {
        updateStep(dt);
        return;
    }
    if (advanceFixedStep(stepAccumulator, fixedStep, dt)) updateStep(fixedStep);
}

void hgeParticleSystem::updateStep(float dt) {
    if (age >= 0.0f) {
        age += dt;
        // Written as "not below" so that a lifetime that is not a number ends the emitter too.
        if (!(age < info.lifetime)) age = kStopped;
    }

    // The emitter's array is only read until the sorted particles are written back into it.
    particlesAlive =
        advanceParticles(particles_, particlesAlive, locationX, locationY, dt, stepParticles, stepDistances);

    if (age != kStopped) emit(emissionCount(info.emission, dt, emissionResidue, kMaxParticles));

    sortParticles();
    previousLocationX = locationX;
    previousLocationY = locationY;
}

void hgeParticleSystem::emit(int n) {
    const ParticleSystemInfo& d = info;
    for (int i = 0; i < n && particlesAlive < kMaxParticles; ++i) {
        hgeParticle& p = stepParticles[particlesAlive];
        ParticleDraws draws;
        p.terminalAge = draws.next(d.particleLifeMin, d.particleLifeMax);
        p.age = 0.0f;
        const float along = draws.next(0.0f, 1.0f);
        p.x = previousLocationX + along * (locationX - previousLocationX);
        p.y = previousLocationY + along * (locationY - previousLocationY);
        // Beyond the current height by the last move, not between the two heights.
        p.z = locationZ + draws.next(0.0f, 1.0f) * (locationZ - previousLocationZ);
        p.x += draws.next(-2.0f, 2.0f);
        p.y += draws.next(-2.0f, 2.0f);
        p.z += draws.next(-2.0f, 2.0f);

        float angle = d.direction - kHalfPi + draws.next(0.0f, d.spread) - d.spread / 2.0f;
        if (d.relative) angle += std::atan2(previousLocationY - locationY, previousLocationX - locationX) + kHalfPi;
        const float speed = draws.next(d.speedMin, d.speedMax);
        p.velocityX = std::cos(angle) * speed;
        p.velocityY = -std::sin(angle) * speed;

        p.gravity = draws.next(d.gravityMin, d.gravityMax);
        p.radialAccel = draws.next(d.radialAccelMin, d.radialAccelMax);
        p.tangentialAccel = draws.next(d.tangentialAccelMin, d.tangentialAccelMax);

        varied(draws, d.sizeStart, d.sizeEnd, d.sizeVariation, p.terminalAge, p.size, p.sizeDelta);
        varied(draws, d.spinStart, d.spinEnd, d.spinVariation, p.terminalAge, p.spin, p.spinDelta);
        for (int c = 0; c < 3; ++c)
            varied(draws, d.colorStart[c], d.colorEnd[c], d.colorVariation, p.terminalAge, p.color[c], p.colorDelta[c]);
        varied(draws, d.colorStart[3], d.colorEnd[3], d.alphaVariation, p.terminalAge, p.color[3], p.colorDelta[3]);

        stepDistances[particlesAlive] = particleDistance(p);
        ++particlesAlive;
    }
}

void hgeParticleSystem::sortParticles() {
    const size_t n = static_cast<size_t>(particlesAlive);
    distanceKeys(stepDistances, n, stepKeys);
    sortByDistance(stepKeys, n, stepOrder, sortScratch);
    gatherParticles(particles_, stepParticles, stepOrder, particlesAlive);
}

void hgeParticleSystem::moveTo(float x, float y, float z, bool moveParticles) {
    if (moveParticles) {
        const float dx = x - locationX;
        const float dy = y - locationY;
        const float dz = z - locationZ;
        for (int i = 0; i < particlesAlive; ++i) {
            particles_[i].x += dx;
            particles_[i].y += dy;
            particles_[i].z += dz;
        }
        previousLocationX += dx;
        previousLocationY += dy;
        previousLocationZ += dz;
    } else if (age == kStopped) {
        previousLocationX = x;
        previousLocationY = y;
        previousLocationZ = z;
    } else {
        previousLocationX = locationX;
        previousLocationY = locationY;
        previousLocationZ = locationZ;
    }
    locationX = x;
    locationY = y;
    locationZ = z;
}

void hgeParticleSystem::fireAt(float x, float y, float z) {
    age = kStopped;
    previousLocationX = locationX = x;
    previousLocationY = locationY = y;
    previousLocationZ = locationZ = z;
    age = info.lifetime == kEndless ? kEndless : 0.0f;
    stepAccumulator = 0.0f;
}

void hgeParticleSystem::update() {}

void hgeParticleSystem::draw() {}

bool hgeParticleSystem::isFinished() { return age == kStopped && particlesAlive == 0; }

void hgeParticleSystem::render() {
    // The polygon is closed by its edge from the last point back to the first, without
    // copying or growing it.
    const bool clipped = clipPolygon.size() >= 3;
    GLState::enable(GL_ALPHA_TEST);
    const int rect[4] = {0, 0, texture ? texture->width : 0, texture ? texture->height : 0};
    const u32 quadState =
        additive ? (kQuadNoAlphaTest | kQuadNoDepthWrite | kQuadAdditive) : (kQuadNoAlphaTest | kQuadNoDepthWrite);

    // Colour travels in the vertices; the GL colour is left as the last particle drawn
    // would have set it, once for the whole emitter.
    const hgeParticle* lastDrawn = nullptr;
    for (int i = 0; i < particlesAlive; ++i) {
        const hgeParticle& p = particles_[i];
        const float x = p.x + drawOffsetX;
        const float y = p.y + drawOffsetY;
        if (clipped && !insideClipRing(clipPolygon, std::trunc(x), std::trunc(y))) continue;

        setColor(p.color);
        currentQuadState = quadState;
        lastDrawn = &p;

        const float a = p.spin * p.age;
        const float c = std::cos(a);
        const float s = std::sin(a);
        float m[16];
        mat4Identity(m);
        m[0] = c * p.size;
        m[1] = s * p.size;
        m[4] = -s * p.size;
        m[5] = c * p.size;
        mat4MultiplyInto(m, isoViewMatrix, m);
        mat4Translate(m, {x, y, p.z});
        SpriteBatch::emitQuad(m, rect, texture);
    }
    if (lastDrawn) {
        const u32 argb = packParticleColor(lastDrawn->color);
        glColor4ub(static_cast<GLubyte>(argb >> 16), static_cast<GLubyte>(argb >> 8), static_cast<GLubyte>(argb),
                   static_cast<GLubyte>(argb >> 24));
    }

    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

} // namespace HGE
