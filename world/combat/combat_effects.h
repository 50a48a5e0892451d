// The particle effects and one-shot sounds of combat. Effects start only while a game
// context is current (there is a level to show them in) and come from its particle pool;
// the emitter is registered at once, so the registry retires it when it has finished.
#pragma once

#include "engine/core/math.h"
#include "engine/core/types.h"

namespace HGE {
class hgeParticleSystem;
}
class HeldEmitter;

/// True while the current context is a game context.
bool inGameContext();

/// An emitter of psiPath with texturePath fired at p from the current game context's pool
/// and registered; null outside a game context or when the pool is full. `holder`, when
/// given, holds it under its spawn serial.
HGE::hgeParticleSystem* spawnEffect(const vec3& p, const char* psiPath, const char* texturePath,
                                    HeldEmitter* holder = nullptr);

/// Plays the sound once at the sound setting's volume; the voice is not stopped later.
void playSoundOnce(const char* path);
