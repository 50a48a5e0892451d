// The particle pool through which world objects start their effects: the one of the context
// the context manager shows, when that is a game context. In a menu, before the first
// context and without a context manager (tools, most tests) there is none.
#pragma once

class ParticlePool;

/// The current game context's particle pool, or null.
ParticlePool* currentParticlePool();
