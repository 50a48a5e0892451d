/*
 * Looks the pool up anew on each call, from the game services or else the current context, and
 * keeps no copy.
 */
#include "world/particles/current_particle_pool.h"

#include "flow/game/context.h"
#include "flow/game/context_manager.h"
#include "flow/game/game_context_link.h"
#include "world/game_services.h"

ParticlePool* currentParticlePool() {
    // Once services are set their answer is final, even a null one.
    if (gameServices) return gameServices->particlePool();
    if (!contextManager || !contextManager->current) return nullptr;
    qor::Context* c = contextManager->current;
    if (c->getContextType() != kContextTypeGame) return nullptr;
    auto* game = dynamic_cast<qor::IGameContext*>(c);
    return game ? game->particlePool() : nullptr;
}
