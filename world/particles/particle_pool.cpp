#include "world/particles/particle_pool.h"

#include <new>
#include <typeinfo>

#include "world/entity/entity_registery.h"

ParticlePool::ParticlePool(float fps) : fps(fps) { EntityRegistery::addWatcher(this); }

ParticlePool::~ParticlePool() { EntityRegistery::removeWatcher(this); }

HGE::hgeParticleSystem* ParticlePool::spawn(float x, float y, float z, const char* psiPath, const char* texturePath) {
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
    if (!contains(system)) systems[count++] = system;
    return system;
}

void ParticlePool::update(float dt) {
    for (int i = 0; i < count;) {
        if (systems[i]->isFinished()) {
            systems[i] = systems[count - 1];
            systems[count - 1] = nullptr;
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
    count = 0;
}

void ParticlePool::entityLeaving(GameEntity* e) {
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (systems[i] != e) systems[kept++] = systems[i];
    for (int i = kept; i < count; ++i) systems[i] = nullptr;
    count = kept;
}

bool ParticlePool::contains(const HGE::hgeParticleSystem* system) const {
    for (int i = 0; i < count; ++i)
        if (systems[i] == system) return true;
    return false;
}
