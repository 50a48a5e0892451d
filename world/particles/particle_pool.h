// The particle pool of a game context: the list of at most 100 particle emitters live in the
// level, through which effects are started, updated every step and drawn. The pool does not
// own its emitters: whoever spawns one registers it with the entity registry, which retires
// a finished emitter into its recycling pool, from which the next spawn takes it again.
// Every pool watches the registry while it lives: when the registry is cleared (or its
// recycling pool emptied), each pool stops listing the emitters that leave, whichever
// context it belongs to (the current one or the one being loaded).
//
// What the game context does with it: sets fps 20 and offsets 0 at construction; calls
// update(0.01) once per running update step after EntityRegistery::updateAll; calls render()
// after the registry's draw; hands it out through IGameContext::particlePool; and calls
// ParticleInfoCache::clear() in its destructor.
//
// Every spawn gives its emitter a new serial, kept beside the entry. A holder that keeps an
// emitter after spawning it checks the serial with holds() before touching it: the same
// emitter, finished and recycled, comes back from a later spawn under another serial.
#pragma once

#include "world/entity/entity_registery.h"
#include "world/particles/particle_system.h"

class ParticlePool : public RegistryWatcher {
public:
    static constexpr int kMaxSystems = 100;

    /// An empty pool whose new emitters step at `fps` updates per time unit; it watches the
    /// registry until it is destroyed.
    explicit ParticlePool(float fps = 20.0f);
    ~ParticlePool() override;
    ParticlePool(const ParticlePool&) = delete;
    ParticlePool& operator=(const ParticlePool&) = delete;

    /// An emitter of psiPath with texturePath fired at (x, y, z) with the pool's draw offset:
    /// a recycled one from the registry's pool (reloaded, without the particles it had) or a
    /// new one. Null when the pool holds 100 emitters. The caller registers the result with
    /// the entity registry. `serial`, when given, receives the spawn's serial (0 when
    /// nothing was spawned).
    HGE::hgeParticleSystem* spawn(float x, float y, float z, const char* psiPath, const char* texturePath,
                                  u32* serial = nullptr);
    /// Drops the finished emitters from the list, then updates the others (fixed-step wrapper).
    void update(float dt);
    /// render() of every listed emitter, in list order.
    void render();
    /// Forgets every emitter (they are not deleted).
    void clear();
    /// True when `system` is one of the live entries.
    bool contains(const HGE::hgeParticleSystem* system) const;
    /// True when `system` is a live entry spawned under `serial` (never for serial 0).
    bool holds(const HGE::hgeParticleSystem* system, u32 serial) const;
    /// Stops listing `e` when it is one of the live entries (the order of the others kept).
    void entityLeaving(GameEntity* e) override;

    float fps = 20.0f;
    int count = 0;
    float offsetX = 0.0f, offsetY = 0.0f; ///< draw offset of every emitter fired here
    HGE::hgeParticleSystem* systems[kMaxSystems] = {};
    /// The spawn serial of each live entry.
    u32 serials[kMaxSystems] = {};
};
