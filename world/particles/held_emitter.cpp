#include "world/particles/held_emitter.h"

#include "world/particles/current_particle_pool.h"
#include "world/particles/particle_pool.h"

void HeldEmitter::hold(HGE::hgeParticleSystem* system, u32 serial, ParticlePool* pool) {
    system_ = system;
    serial_ = system ? serial : 0;
    pool_ = system ? pool : nullptr;
}

HGE::hgeParticleSystem* HeldEmitter::get() const {
    if (!system_) return nullptr;
    // The pool is asked first: an emitter it lists is alive, so only then is it read.
    ParticlePool* pool = pool_ ? pool_ : currentParticlePool();
    if (!pool || !pool->holds(system_, serial_)) return nullptr;
    return system_->inRegistry ? system_ : nullptr;
}

void HeldEmitter::stop() {
    if (HGE::hgeParticleSystem* s = get()) s->age = HGE::hgeParticleSystem::kStopped;
    forget();
}

void HeldEmitter::forget() {
    system_ = nullptr;
    serial_ = 0;
    pool_ = nullptr;
}
