/*
 * Checks the base Context: its defaults, its state changes, the random sequence it starts and its
 * deletion as a Drawable. changeState keeps the old state in previousState, and pause and resume
 * build on that pair.
 */
#include "flow/context/context.h"

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace {

TEST(Context, PlainContextDefaults) {
    qor::Context c(12);
    EXPECT_EQ(c.getContextType(), kContextTypePlain);
    EXPECT_EQ(c.getDifficulty(), 1);
    EXPECT_EQ(c.getIndex(), 12);
    EXPECT_EQ(c.state, kContextNew);
    EXPECT_EQ(c.nextIndex, 0);
    EXPECT_FALSE(c.isLoading() || c.isLeaving() || c.isFinished());
    c.update(); // the Drawable part draws and updates nothing
    c.draw();
    c.drawInterface();
}

TEST(Context, StateQueriesFollowTheState) {
    qor::Context c(0);
    // Writing the field directly leaves previousState alone, which is enough for these queries.
    c.state = kContextLoading;
    EXPECT_TRUE(c.isLoading());
    c.state = kContextLeaving;
    EXPECT_TRUE(c.isLeaving());
    c.state = kContextFinished;
    EXPECT_TRUE(c.isFinished());
    c.setNextIndex(101);
    EXPECT_EQ(c.getNextIndex(), 101);
}

TEST(Context, PauseAndResumeSwapStates) {
    qor::Context c(0);
    c.changeState(kContextLoading);
    c.changeState(kContextRunning);
    c.pause();
    EXPECT_EQ(c.state, kContextPaused);
    EXPECT_EQ(c.previousState, kContextRunning);
    // Resume swaps the two states and does not simply set Running, so previousState ends as
    // Paused.
    c.resume();
    EXPECT_EQ(c.state, kContextRunning);
    EXPECT_EQ(c.previousState, kContextPaused);
}

TEST(Context, ResumeWithoutPauseSwapsWhatIsStored) {
    qor::Context c(0);
    c.changeState(kContextLoading);
    c.changeState(kContextPaused);  // the loaded context reports Paused
    c.changeState(kContextRunning); // the manager swaps it in
    // Running is current and Paused is stored, so the swap leaves the context paused.
    c.resume();
    EXPECT_EQ(c.state, kContextPaused);
    EXPECT_EQ(c.previousState, kContextRunning);
}

TEST(Context, SameIndexRestartsTheSameRandSequence) {
    qor::Context a(17);
    // Building a context seeds rand15 from its index. Values in braces are evaluated left to
    // right, so the array holds the sequence in order.
    const int first[3] = {rand15(), rand15(), rand15()};
    qor::Context b(17);
    for (int v : first) EXPECT_EQ(rand15(), v);
    qor::Context other(18);
    EXPECT_NE(rand15(), first[0]);
}

TEST(Context, DeletedThroughTheDrawablePart) {
    struct Counted : qor::Context {
        explicit Counted(int* n) : qor::Context(0), n(n) {}
        ~Counted() override { ++*n; }
        int* n;
    };
    int deleted = 0;
    Drawable* d = new Counted(&deleted);
    // The counter rises only if the destructor is virtual in Drawable.
    delete d;
    EXPECT_EQ(deleted, 1);
}

} // namespace
