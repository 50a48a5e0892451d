// The arithmetic of an emitter's step on its particles. The motion runs four particles at a
// time: each particle's velocity takes its radial and tangential acceleration about the
// emitter and its gravity over the step, and the particle moves by its new velocity. The
// four-wide arithmetic makes exactly the operations of the one-particle version in the same
// order, so both give the same bits (a result that is not a number may differ in its sign).
// Then the rest of the change (age, spin, size, colour) as each particle is written out, and
// the whole-particle copy.
#pragma once

#include "engine/core/types.h"
#include "world/particles/particle_system.h"

namespace HGE {

/// What the step changes of a particle's motion: its new position and velocity.
struct alignas(16) ParticleMotion {
    float x, y;
    float velocityX, velocityY;
};

/// One particle's motion over a step of dt about the emitter at (centreX, centreY): the unit
/// way out from the emitter by fastInverseSqrt, the accelerations along and across it times
/// dt added to the velocity, gravity times dt taken off velocity y, then the velocity added
/// to the position (once per step, whatever its length).
ParticleMotion moveParticle(const hgeParticle& p, float centreX, float centreY, float dt);

/// `from` after a step of dt into `to`: position and velocity from `moved`, age `age`, spin,
/// size and colour each advanced by its change per time unit times dt, the rest as it was.
void finishParticle(hgeParticle& to, const hgeParticle& from, const ParticleMotion& moved, float age, float dt);

/// Copies a particle in whole vectors: a struct copy of this size becomes a library call.
void copyParticle(hgeParticle& to, const hgeParticle& from);

/// The step of dt for the live particles[0..count): each ages by dt, and one whose age
/// reaches its terminal age (or whose terminal age is not a number) dies, its place going
/// to the last live particle, which is met next. Each survivor, in the order met, is moved
/// (moveParticle) and finished (finishParticle) into out[k], and its new distance from the
/// origin in (x, y) goes to distances[k]. `particles` is only read. Returns how many live on.
int advanceParticles(const hgeParticle* particles, int count, float centreX, float centreY, float dt, hgeParticle* out,
                     float* distances);

/// copyParticle of from[order[i]] into to[i], for i in [0, n).
void gatherParticles(hgeParticle* to, const hgeParticle* from, const s32* order, int n);

} // namespace HGE
