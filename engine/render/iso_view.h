// The isometric camera: the one matrix through which world points are projected to the
// screen (world-space sprites, particles, muzzle points), and the two angles it is made of,
// which the game object also applies to the GL modelview when it draws a level. The game
// object builds the matrix once at start-up; until then, and in tests that do not set it, it
// is the identity.
#pragma once

/// The camera's tilt about x and its turn about y, in degrees.
inline constexpr float kIsoPitchDegrees = 210.0f;
inline constexpr float kIsoYawDegrees = -45.0f;

/// Row-major 4 x 4; translation in elements 3, 7 and 11.
extern float isoViewMatrix[16];

/// Writes the isometric camera, Ry(kIsoYawDegrees) x Rx(kIsoPitchDegrees), into m.
void buildIsoViewMatrix(float m[16]);
