/*
 * Forms one rotation matrix per camera angle, without translation, and multiplies the two into m;
 * the order matters, since swapping the factors gives a different view.
 */
#include "engine/render/iso_view.h"

#include <cmath>

#include "engine/core/math.h"

float isoViewMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

void buildIsoViewMatrix(float m[16]) {
    const float a = degreesToRadians(kIsoPitchDegrees);
    const float b = degreesToRadians(kIsoYawDegrees);
    const float rx[16] = {1, 0, 0, 0, 0, std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1};
    const float ry[16] = {std::cos(b), 0, -std::sin(b), 0, 0, 1, 0, 0, std::sin(b), 0, std::cos(b), 0, 0, 0, 0, 1};
    mat4MultiplyInto(m, ry, rx);
}
