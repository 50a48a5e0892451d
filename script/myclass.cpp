/*
 * Counts the live objects of two classes in process-wide counters, raised by the constructors and
 * lowered by the destructors; one class also prints its count on both.
 */
#include "script/myclass.h"

#include <cstdio>

int MYCLASS_numobjs = 0;
int MYCLASS2_numobjs = 0;

namespace {

// Scripts can set the counters to anything: they wrap instead of overflowing.
void step(int& counter, int by) {
    // Unsigned arithmetic wraps: INT_MAX stepped by 1 becomes INT_MIN.
    counter = static_cast<int>(static_cast<unsigned>(counter) + static_cast<unsigned>(by));
}

} // namespace

MYCLASS::MYCLASS() {
    step(MYCLASS_numobjs, 1);
    std::printf("MYCLASS DEBUG_NEW numleft=%i\n", MYCLASS_numobjs);
}

MYCLASS::~MYCLASS() {
    step(MYCLASS_numobjs, -1);
    std::printf("MYCLASS delete numleft=%i\n", MYCLASS_numobjs);
}

void MYCLASS::hello(int x) { std::printf("myclass.hello x=%i\n", x); }

MYCLASS2::MYCLASS2() { step(MYCLASS2_numobjs, 1); }

MYCLASS2::~MYCLASS2() { step(MYCLASS2_numobjs, -1); }

void MYCLASS2::hello(int) {}
