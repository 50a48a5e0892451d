// The isometric camera: the one matrix through which world points are projected to the
// screen (world-space sprites, particles, muzzle points). The game object builds it once at
// start-up; until then, and in tests that do not set it, it is the identity.
#pragma once

/// Row-major 4 x 4; translation in elements 3, 7 and 11.
extern float isoViewMatrix[16];
