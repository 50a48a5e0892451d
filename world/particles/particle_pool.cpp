#include "world/particles/particle_pool.h"

#include <new>
#include <typeinfo>

#include "world/entity/entity_registery.h"

namespace {
// Shared by every pool, so a serial names one spawn across level changes too.
u32 lastSerial = 0;
} // namespace

ParticlePool::ParticlePool(float fps) : fps(fps) { EntityRegistery::addWatcher(this); }

ParticlePool::~ParticlePool() { EntityRegistery::removeWatcher(this); }

HGE::hgeParticleSystem* ParticlePool::spawn(float x, float y, float z, const char* psiPath, const char* texturePath,
                                            u32* serial) {
    if (serial) *serial = 0;
    if (count >= kMaxSystems) return nullptr;
    auto* system = static_cast<HGE::hgeParticleSystem*>(EntityRegistery::takeFromPool(typeid(HGE::hgeParticleSystem)));
    if (system) {
        // Without its definition a recycled emitter would fire its previous effect again (an
        // endless one for good, holding a place in the pool): it starts blank, as a new emitter
        // of a missing definition does.
        if (!system->load(psiPath, texturePath)) system->blankDefinition();
        // A clear of the registry pools emitters mid-effect: their particles belong to the
        // previous effect, in the previous level.
        system->particlesAlive = 0;
    } else {
        system = new (std::nothrow) HGE::hgeParticleSystem(psiPath, texturePath, fps);
        if (!system) return nullptr;
    }
    system->fireAt(x, y, z);
    system->drawOffsetX = offsetX;
    system->drawOffsetY = offsetY;
    // An emitter that finished and was retired by the registry in this same pass may still
    // be listed here; listing it twice would update it twice per step.
    int slot = 0;
    while (slot < count && systems[slot] != system) ++slot;
    if (slot == count) systems[count++] = system;
    // 0 is never a serial, so a holder of nothing never matches.
    if (++lastSerial == 0) ++lastSerial;
    serials[slot] = lastSerial;
    if (serial) *serial = lastSerial;
    return system;
}

void ParticlePool::update(float dt) {
    for (int i = 0; i < count;) {
        if (systems[i]->isFinished()) {
            systems[i] = systems[count - 1];
            serials[i] = serials[count - 1];
            systems[count - 1] = nullptr;
            serials[count - 1] = 0;
            --count;
            continue;
        }
        ++i;
    }
    for (int i = 0; i < count; ++i) systems[i]->update(dt);
}

void ParticlePool::render() {
    for (int i = 0; i < count; ++i) systems[i]->render();
}

void ParticlePool::clear() {
    for (HGE::hgeParticleSystem*& s : systems) s = nullptr;
    for (u32& s : serials) s = 0;
    count = 0;
}

void ParticlePool::entityLeaving(GameEntity* e) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (systems[i] != e) {
            serials[kept] = serials[i];
            systems[kept++] = systems[i];
        }
    for (int i = kept; i < count; ++i) {
        systems[i] = nullptr;
        serials[i] = 0;
    }
    count = kept;
}

bool ParticlePool::contains(const HGE::hgeParticleSystem* system) const {
    for (int i = 0; i < count; ++i)
        if (systems[i] == system) return true;
    return false;
}

bool ParticlePool::holds(const HGE::hgeParticleSystem* system, u32 serial) const {
    if (!system || serial == 0) return false;
    for (int i = 0; i < count; ++i)
        if (systems[i] == system) return serials[i] == serial;
    return false;
}
