/*
 * Turns ground directions into animation rows by measuring an angle from the x component, finding
 * its band among eight bounds and using z against x to choose the side. The remaining functions
 * work out the speed, interval and tint values that go with them.
 */
#include "world/player/player_facing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kUpperBounds[8] = {11, 34, 56, 79, 101, 124, 146, 169};
constexpr float kLegsBounds[8] = {22, 45, 56, 79, 101, 124, 146, 169};

// The first bound the angle lies below, 8 when it lies below none.
int band(float angle, const float (&bounds)[8]) {
    int i = 0;
    while (i < 8 && !(angle < bounds[i])) ++i;
    return i;
}

} // namespace

float facingAngle(float x) {
    if (std::isnan(x)) return 90.0f;
    const float c = std::clamp(-x, -1.0f, 1.0f);
    return std::acos(c) * 180.0f / kPi;
}

// An aim of (0, 0, 1) has angle 90 and band 4, so row 4; (0, 0, -1) has the same band on the other
// side, so row 12.
int upperBodyRow(const vec3& aim) {
    const int i = band(facingAngle(aim.x), kUpperBounds);
    if (i == 8) return 0;
    return aim.z <= aim.x ? 8 + i : 8 - i;
}

int legsRow(const vec3& move, bool backwards) {
    static constexpr int kFirstSide[9] = {8, 9, 10, 11, 12, 13, 14, 15, 0};
    // The second side has no bound below 56.
    static constexpr int kSecondSide[9] = {6, 6, 6, 5, 4, 3, 2, 1, 0};
    const int i = band(facingAngle(move.x), kLegsBounds);
    const int row = move.z <= move.x ? kFirstSide[i] : kSecondSide[i];
    // Backwards: the composition of the opposite direction.
    return backwards ? (row + 8) % 16 : row;
}

bool walksBackwards(const vec3& aim, const vec3& move) { return vec3Dot(aim, move) < 0.0f; }

float directionalSpeedFor(float angleDegrees, float baseSpeed) {
    return std::fabs(std::cos(degreesToRadians(angleDegrees))) * baseSpeed;
}

// An interval of 10 becomes 40 when the factor falls from 1 to 0.25, and 10 again on the way back.
float iceScaledInterval(float interval, float previous, float current) {
    return std::max(1.0f, interval * previous / current);
}

void iceTint(float c, float out[4]) {
    out[0] = 255.0f * c;
    out[1] = 200.0f + 55.0f * c;
    out[2] = 240.0f + 15.0f * c;
    out[3] = 255.0f;
}
