#include "world/particles/current_particle_pool.h"

#include "world/game_services.h"

ParticlePool* currentParticlePool() { return gameServices ? gameServices->particlePool() : nullptr; }
