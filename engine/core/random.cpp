#include "engine/core/random.h"

#include <cmath>

#include "engine/core/timing.h"

namespace {
bool floatSeeded = false;
u32 floatState = 0;
u32 rand15State = 1;
} // namespace

float randomFloat() {
    if (!floatSeeded) {
        floatState = getSystemTimeMs();
        floatSeeded = true;
    }
    floatState = floatGeneratorStep(floatState);
    // The top eight 28-bit values round to exactly 1.0f; the result must stay below 1.
    const float r = static_cast<float>(floatState & 0x0FFFFFFFu) * (1.0f / 268435456.0f);
    return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

void seedRandomFloat(u32 state) {
    floatState = state;
    floatSeeded = true;
}

int rand15() {
    rand15State = rand15GeneratorStep(rand15State);
    return static_cast<int>((rand15State >> 16) & 0x7FFFu);
}

void srand15(u32 seed) { rand15State = seed; }
