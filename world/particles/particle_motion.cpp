/*
 * Advances an emitter's particles by one time step, drops those whose age has run out and packs
 * the survivors into the output with their distances from the origin. advanceParticles collects
 * survivors in fours for advanceFour, which works on vector lanes, and passes the last few through
 * moveParticle and finishParticle. Both routes end in finishInto, which writes the whole output
 * particle. gatherParticles can then copy the result into a sorted order. All of it relies on the
 * field layout that the static asserts check.
 */
#include "world/particles/particle_motion.h"

#include <cmath>
#include <cstddef>
#include <cstring>

#include <xmmintrin.h>

namespace HGE {

namespace {

// Four lanes of floats or of their bits; the compiler keeps them in vector registers.
typedef float Floats4 __attribute__((vector_size(16)));
typedef u32 Bits4 __attribute__((vector_size(16)));

// The four floats at byte `offset` of a particle (whole rows, so no single field's bounds).
Floats4 load4(const hgeParticle& p, size_t offset) {
    Floats4 v;
    // memcpy asks for no alignment, so a particle need not start on a 16-byte boundary.
    std::memcpy(&v, reinterpret_cast<const unsigned char*>(&p) + offset, sizeof v);
    return v;
}

void store4(hgeParticle& p, size_t offset, const Floats4& v) {
    std::memcpy(reinterpret_cast<unsigned char*>(&p) + offset, &v, sizeof v);
}

Floats4 splat(float v) { return Floats4{v, v, v, v}; }

// The square root in each lane, rounded as std::sqrt rounds one float.
Floats4 sqrt4(Floats4 x) { return reinterpret_cast<Floats4>(_mm_sqrt_ps(reinterpret_cast<__m128>(x))); }

// Rows of four floats to columns and back (the same exchange both ways).
void transpose(Floats4& a, Floats4& b, Floats4& c, Floats4& d) {
    // The first pair of shuffles gives a0 b0 a1 b1 and c0 d0 c1 d1; joining their halves gives a0
    // b0 c0 d0 as the first column and a1 b1 c1 d1 as the second.
    const Floats4 ab0 = __builtin_shufflevector(a, b, 0, 4, 1, 5);
    const Floats4 cd0 = __builtin_shufflevector(c, d, 0, 4, 1, 5);
    const Floats4 ab1 = __builtin_shufflevector(a, b, 2, 6, 3, 7);
    const Floats4 cd1 = __builtin_shufflevector(c, d, 2, 6, 3, 7);
    a = __builtin_shufflevector(ab0, cd0, 0, 1, 4, 5);
    b = __builtin_shufflevector(ab0, cd0, 2, 3, 6, 7);
    c = __builtin_shufflevector(ab1, cd1, 0, 1, 4, 5);
    d = __builtin_shufflevector(ab1, cd1, 2, 3, 6, 7);
}

// fastInverseSqrt in each lane.
Floats4 fastInverseSqrt4(Floats4 x) {
    // A cast between vectors of one size keeps the bits, as bit_cast does for one float.
    const Bits4 i = Bits4{0x5F3759DFu, 0x5F3759DFu, 0x5F3759DFu, 0x5F3759DFu} - (reinterpret_cast<Bits4>(x) >> 1);
    const Floats4 y = reinterpret_cast<Floats4>(i);
    // One refining step on the estimate taken from the bits. For x = 0 the result is large but
    // finite, so a particle exactly on the centre gets direction 0 instead of a value that is not
    // a number.
    return y * (splat(1.5f) - splat(0.4999f) * x * y * y);
}

// The row loads and stores name only the first field of each row, so moving a field would silently
// mix values up without these checks.
static_assert(offsetof(hgeParticle, x) == 0 && offsetof(hgeParticle, y) == 4 &&
                  offsetof(hgeParticle, velocityX) == offsetof(hgeParticle, x) + 8 &&
                  offsetof(hgeParticle, velocityY) == offsetof(hgeParticle, x) + 12,
              "position and velocity are four floats in a row");
static_assert(offsetof(hgeParticle, gravity) == offsetof(hgeParticle, z) + 4 &&
                  offsetof(hgeParticle, radialAccel) == offsetof(hgeParticle, z) + 8 &&
                  offsetof(hgeParticle, tangentialAccel) == offsetof(hgeParticle, z) + 12,
              "height and accelerations are four floats in a row");

static_assert(offsetof(hgeParticle, spinDelta) == offsetof(hgeParticle, spin) + 4 &&
                  offsetof(hgeParticle, size) == offsetof(hgeParticle, spin) + 8 &&
                  offsetof(hgeParticle, sizeDelta) == offsetof(hgeParticle, spin) + 12 &&
                  offsetof(hgeParticle, color) == offsetof(hgeParticle, spin) + 16 &&
                  offsetof(hgeParticle, colorDelta) == offsetof(hgeParticle, spin) + 32 &&
                  offsetof(hgeParticle, age) == offsetof(hgeParticle, spin) + 48 &&
                  offsetof(hgeParticle, terminalAge) == offsetof(hgeParticle, age) + 4 &&
                  offsetof(hgeParticle, z) == offsetof(hgeParticle, x) + 16 &&
                  offsetof(hgeParticle, spin) == offsetof(hgeParticle, x) + 32,
              "a particle is five rows of four floats and the two ages");

// finishParticle with the moved position and velocity as one row.
inline void finishInto(hgeParticle& to, const hgeParticle& from, const Floats4& motion, float age,
                       const Floats4& step) {
    store4(to, offsetof(hgeParticle, x), motion);
    store4(to, offsetof(hgeParticle, z), load4(from, offsetof(hgeParticle, z)));
    // Spin and size advance by their changes; the changes themselves stay.
    const Floats4 spinAndSize = load4(from, offsetof(hgeParticle, spin));
    const Floats4 changes = __builtin_shufflevector(spinAndSize, spinAndSize, 1, 1, 3, 3);
    const Floats4 advanced = spinAndSize + changes * step;
    // Lanes 0 and 2 come from the sums, 1 and 3 from the old row. Spin 1 changing by 2 and size 4
    // changing by -1, with a step of 0.5, give 2, 2, 3.5, -1.
    store4(to, offsetof(hgeParticle, spin), __builtin_shufflevector(advanced, spinAndSize, 0, 5, 2, 7));
    const Floats4 colorDelta = load4(from, offsetof(hgeParticle, colorDelta));
    store4(to, offsetof(hgeParticle, color), load4(from, offsetof(hgeParticle, color)) + colorDelta * step);
    store4(to, offsetof(hgeParticle, colorDelta), colorDelta);
    to.age = age;
    to.terminalAge = from.terminalAge;
}

} // namespace

void copyParticle(hgeParticle& to, const hgeParticle& from) {
    // Five rows of 16 bytes cover the first 80 bytes; the two ages behind them are copied singly.
    for (size_t row = 0; row < 5; ++row) store4(to, 16 * row, load4(from, 16 * row));
    to.age = from.age;
    to.terminalAge = from.terminalAge;
}

void finishParticle(hgeParticle& to, const hgeParticle& from, const ParticleMotion& moved, float age, float dt) {
    Floats4 motion;
    // The four members of ParticleMotion must stay in the order x, y, velocityX, velocityY, the
    // order of the particle's first row.
    std::memcpy(&motion, &moved, sizeof motion);
    finishInto(to, from, motion, age, splat(dt));
}

// Accelerates a particle along the line from the centre and at right angles to it, then moves it.
// At (3, 4) from the centre the direction is about (0.6, 0.8) and the tangent (-0.8, 0.6). Only
// the accelerations and gravity are scaled by dt; the new velocity is added to the position whole.
// advanceFour repeats these formulas, so a change here belongs there too, or particles would move
// differently depending on their group.
ParticleMotion moveParticle(const hgeParticle& p, float centreX, float centreY, float dt) {
    const float dx = p.x - centreX;
    const float dy = p.y - centreY;
    const float inv = fastInverseSqrt(dx * dx + dy * dy);
    const float ux = dx * inv;
    const float uy = dy * inv;
    const float ax = (ux * p.radialAccel + -uy * p.tangentialAccel) * dt;
    const float ay = (uy * p.radialAccel + ux * p.tangentialAccel) * dt;
    const float velocityX = p.velocityX + ax;
    const float velocityY = (p.velocityY + ay) - p.gravity * dt;
    return {p.x + velocityX, p.y + velocityY, velocityX, velocityY};
}

namespace {

// The step of four particles, moved and finished into out[0..4), their distances into
// distances[0..4).
inline void advanceFour(const hgeParticle& p0, const hgeParticle& p1, const hgeParticle& p2, const hgeParticle& p3,
                        const float* ages, const Floats4& cx, const Floats4& cy, const Floats4& step, hgeParticle* out,
                        float* distances) {
    // Each variable first holds one particle's whole row; only after the transpose does it hold
    // what its name says, for all four particles.
    Floats4 x = load4(p0, 0), y = load4(p1, 0), vx = load4(p2, 0), vy = load4(p3, 0);
    transpose(x, y, vx, vy);
    const size_t row = offsetof(hgeParticle, z);
    Floats4 z = load4(p0, row), gravity = load4(p1, row), radial = load4(p2, row), tangential = load4(p3, row);
    transpose(z, gravity, radial, tangential);

    const Floats4 dx = x - cx;
    const Floats4 dy = y - cy;
    const Floats4 inv = fastInverseSqrt4(dx * dx + dy * dy);
    const Floats4 ux = dx * inv;
    const Floats4 uy = dy * inv;
    const Floats4 ax = (ux * radial + -uy * tangential) * step;
    const Floats4 ay = (uy * radial + ux * tangential) * step;
    vx = vx + ax;
    vy = (vy + ay) - gravity * step;
    x = x + vx;
    y = y + vy;
    // Measured after the move and from the origin, not from the centre that the accelerations use.
    const Floats4 distance = sqrt4(x * x + y * y);
    std::memcpy(distances, &distance, sizeof distance);

    // Back to rows: from here x, y, vx and vy hold the position and velocity of particles 0, 1, 2
    // and 3 in turn.
    transpose(x, y, vx, vy);
    finishInto(out[0], p0, x, ages[0], step);
    finishInto(out[1], p1, y, ages[1], step);
    finishInto(out[2], p2, vx, ages[2], step);
    finishInto(out[3], p3, vy, ages[3], step);
}

} // namespace

// Returns the number of survivors; `out` and `distances` need room for that many, at most `count`.
// A count of 0 reads nothing and returns 0.
int advanceParticles(const hgeParticle* particles, int count, float centreX, float centreY, float dt, hgeParticle* out,
                     float* distances) {
    const Floats4 cx = splat(centreX), cy = splat(centreY), step = splat(dt);
    // Survivors wait in fours for the four-wide step.
    const hgeParticle* waiting[4];
    float ages[4];
    int waitingCount = 0;
    int done = 0;
    int alive = count;
    int source = 0;
    // Slots already written plus those waiting are compared with the survivors still possible, so
    // the loop ends once each remaining slot has its particle.
    while (done + waitingCount < alive) {
        const hgeParticle& from = particles[source];
        const float age = from.age + dt;
        // A terminal age that is not a number ends the particle as well: it would never die.
        if (!(age < from.terminalAge)) {
            // The last particle not yet looked at takes the dead one's slot and is tested in its
            // turn. With five particles of which number 1 dies, the output order is 0, 4, 2, 3.
            --alive;
            source = alive;
            continue;
        }
        waiting[waitingCount] = &from;
        ages[waitingCount] = age;
        // The next candidate is the one at the next free slot, which also brings `source` back
        // after a replacement came from the end.
        source = done + ++waitingCount;
        if (waitingCount == 4) {
            advanceFour(*waiting[0], *waiting[1], *waiting[2], *waiting[3], ages, cx, cy, step, out + done,
                        distances + done);
            done += 4;
            waitingCount = 0;
        }
    }
    // Up to three survivors are left over: seven make one group of four and three single steps.
    for (int k = 0; k < waitingCount; ++k, ++done) {
        const hgeParticle& p = *waiting[k];
        const ParticleMotion moved = moveParticle(p, centreX, centreY, dt);
        finishParticle(out[done], p, moved, ages[k], dt);
        distances[done] = std::sqrt(moved.x * moved.x + moved.y * moved.y);
    }
    return alive;
}

void gatherParticles(hgeParticle* to, const hgeParticle* from, const s32* order, int n) {
    // order[i] names the source of slot i: {2, 0, 1} puts from[2] first. The arrays must not
    // overlap, or a particle could be overwritten before it is copied.
    for (int i = 0; i < n; ++i) copyParticle(to[i], from[order[i]]);
}

} // namespace HGE
