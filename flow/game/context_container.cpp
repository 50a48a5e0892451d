#include "flow/game/context_container.h"

#include "engine/core/random.h"

int repeatedPictureEntry(float r, int count) {
    const int k = static_cast<int>(r * static_cast<float>(count - 1) + 1.0);
    return k >= 1 && k < count ? k : -1;
}

const char* ContextContainer::getLoadIndex() {
    const int count = static_cast<int>(loadIndexHistory.size());
    // Entry 0 is never compared, so the first picture of the run may come back as itself.
    bool seen = false;
    for (int i = 1; i < count && !seen; ++i) seen = loadIndexHistory[i] == loadIndex;
    if (seen) {
        const int k = repeatedPictureEntry(randomFloat(), count);
        return k < 0 ? "" : loadIndexHistory[k].c_str();
    }
    loadIndexHistory.push_back(loadIndex);
    return loadIndexHistory.back().c_str();
}
