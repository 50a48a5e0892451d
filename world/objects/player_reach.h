// Where the player stands for the level objects, and the reach tests they make with it.
// Spawn points, shop points and triggers look for the player only while a level runs in
// front of it; each kind compares the squared distance in its own integer arithmetic, kept
// here in small functions so the boundaries can be tested directly.
#pragma once

#include "engine/core/math.h"

/// The player's position while the manager is not switching, the current context is a game
/// context and there is a player; otherwise the origin.
vec3 playerPositionInPlay();

/// The squared ground-and-height distance from the player in play to `p`.
float squaredDistanceToPlayer(const vec3& p);

/// A spawn point's activation: the squared distance truncated to 64 bits against the
/// radius squared in 64 bits; d < r^2 for a radius of 0 or more, d > r^2 for a negative one
/// (the spawn point works only while the player is farther away than |r|).
bool spawnPointReaches(float distanceSq, int activationRadius);

/// A trigger's reach: the squared distance truncated to an int, strictly below the squared
/// radius. A distance beyond the int range (or not a number) reaches nothing.
bool triggerReaches(float distanceSq, int squaredRadius);

/// The integer part of 100 * health / maxHealth; 0 without a maximum.
int healthPercent(float health, float maxHealth);
