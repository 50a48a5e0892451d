// A particle emitter that a world object keeps for a while after spawning it (a flame's fire,
// a grenade's smoke trail, a character's icy feet) in order to move or stop it later.
// Emitters are not owned by their holder: one that finished, or was dropped by a level
// change, goes back to the registry's recycling pool and the next spawn hands it to someone
// else. So the holder keeps the spawn serial that ParticlePool::spawn gave it, and the
// emitter is its to touch only while the current pool still lists it under that serial and
// the registry still holds it. An emitter spawned for a level that is still being built
// lives in that level's pool, which is not yet the current one: its holder names the pool
// and must not outlive it.
#pragma once

#include "engine/core/types.h"

namespace HGE {
class hgeParticleSystem;
}
class ParticlePool;

class HeldEmitter {
public:
    /// Holds `system` under the serial its spawn returned (a null system holds nothing), as
    /// an emitter of `pool`, or of whichever pool is current when `pool` is null.
    void hold(HGE::hgeParticleSystem* system, u32 serial, ParticlePool* pool = nullptr);
    /// The emitter while it is still this holder's, else null.
    HGE::hgeParticleSystem* get() const;
    /// Stops the emitter (it lets its particles die out) when it is still this holder's,
    /// then forgets it.
    void stop();
    /// Forgets the emitter without touching it.
    void forget();
    /// True when something is held (valid or not).
    bool holding() const { return system_ != nullptr; }

private:
    HGE::hgeParticleSystem* system_ = nullptr;
    u32 serial_ = 0;
    ParticlePool* pool_ = nullptr;
};
