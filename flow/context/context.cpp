/*
 * Keeps a screen's life-cycle state with a memory one step deep: pausing stores the state that
 * resuming brings back.
 */
#include "flow/context/context.h"

#include "engine/core/random.h"

namespace qor {

Context::Context(int index) : index(index) { srand15(static_cast<u32>(index)); }

Context::~Context() = default;

bool Context::isLoading() { return state == kContextLoading; }

bool Context::isLeaving() { return state == kContextLeaving; }

bool Context::isFinished() { return state == kContextFinished; }

void Context::setNextIndex(int value) { nextIndex = value; }

int Context::getNextIndex() { return nextIndex; }

int Context::getIndex() { return index; }

int Context::getContextType() { return kContextTypePlain; }

void Context::unusedHookA(int) {}

void Context::unusedHookB(int) {}

int Context::getDifficulty() { return 1; }

void Context::pause() { changeState(kContextPaused); }

// The two states swap: running then paused holds state 4, previous 5, and this gives 5 and 4. A
// second pause beforehand leaves 4 in both, so nothing would resume.
void Context::resume() {
    const int before = previousState;
    previousState = state;
    state = before;
}

void Context::drawInterface() {}

void Context::changeState(int to) {
    previousState = state;
    state = to;
}

} // namespace qor
