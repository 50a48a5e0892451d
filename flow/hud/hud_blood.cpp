/*
 * Fixes the shared generator's position at construction; another seed or discard count would
 * change the random values that follow.
 */
#include "flow/hud/hud_blood.h"

#include "engine/core/random.h"

namespace qor {

hudBlood::hudBlood() {
    srand15(24554);
    for (int i = 0; i < 100000; ++i) rand15();
}

} // namespace qor
