// Which of the sixteen compositions of the player's animations faces where. Every player
// animation file holds one composition per direction; the upper body and the weapon pose
// turn with the aim, the legs with the movement, and legs that move away from the aim play
// backwards with the composition of the opposite direction. Also the small sums of the
// ice slow-down that act on the animations and the weapons.
#pragma once

#include "engine/core/math.h"

/// The angle in degrees between a unit ground direction with x component `x` and (-1, 0, 0):
/// acos(-x), with -x held to -1..1 first (a normalised vector can round just past it).
/// 90 for a value that is not a number.
float facingAngle(float x);
/// The composition of the upper body for a normalised ground aim.
int upperBodyRow(const vec3& aim);
/// The composition of the legs for a normalised ground movement, walking forwards or backwards.
int legsRow(const vec3& move, bool backwards);
/// True when the movement points away from the aim (their dot product is negative).
bool walksBackwards(const vec3& aim, const vec3& move);
/// The movement's second speed term: |cos b| * baseSpeed, b the facing angle of the movement.
float directionalSpeedFor(float angleDegrees, float baseSpeed);
/// A weapon's interval after the ice factor moved from `previous` to `current`: interval *
/// previous / current, never below 1.
float iceScaledInterval(float interval, float previous, float current);
/// The tint of the animations at ice factor c: (255 c, 200 + 55 c, 240 + 15 c, 255).
void iceTint(float c, float out[4]);
