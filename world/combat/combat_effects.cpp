/*
 * Starts fire-and-forget effects: emitters are handed to the registry, and sounds play from a
 * local object, so callers have nothing to release.
 */
#include "world/combat/combat_effects.h"

#include "engine/audio/sound_manager.h"
#include "world/entity/entity_registery.h"
#include "world/game_services.h"
#include "world/particles/current_particle_pool.h"
#include "world/particles/held_emitter.h"
#include "world/particles/particle_pool.h"

bool inGameContext() { return gameServices && gameServices->isGameContextCurrent(); }

HGE::hgeParticleSystem* spawnEffect(const vec3& p, const char* psiPath, const char* texturePath, HeldEmitter* holder) {
    // Forgotten before the early returns, so a failed spawn leaves the holder empty instead of
    // still tied to its previous emitter.
    if (holder) holder->forget();
    if (!inGameContext()) return nullptr;
    ParticlePool* pool = currentParticlePool();
    if (!pool) return nullptr;
    u32 serial = 0;
    HGE::hgeParticleSystem* e = pool->spawn(p.x, p.y, p.z, psiPath, texturePath, &serial);
    if (!e) return nullptr;
    EntityRegistery::registerEntity(e);
    if (holder) holder->hold(e, serial);
    return e;
}

void playSoundOnce(const char* path) {
    Sound s(path);
    s.play(1.0f);
}
