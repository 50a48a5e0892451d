/*
 * The shake defaults forward to the engine's free functions; the leading :: keeps them from
 * calling themselves.
 */
#include "world/game_services.h"

#include "engine/render/screen_shake.h"

IGameServices* gameServices = nullptr;

void IGameServices::addScreenShake(float magnitude, int durationFrames) { ::addScreenShake(magnitude, durationFrames); }

void IGameServices::clearScreenShakes() { ::clearScreenShakes(); }
