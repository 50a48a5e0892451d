/*
 * Presses, releases and hovers on the touch registry, checked through the calls that reach the
 * touchables. Each touchable takes a slot in the global table touchRegions when it is built, and
 * the registry picks regions there by rectangle, priority and slot. The tests place probes in
 * chosen slots, send points through TouchRegistry and compare the shared log with the expected
 * calls in order. As the table is global, it is cleared before and after each test. The later
 * tests cover a full table and a table cleared under a live owner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flow/touch/touch_region.h"

namespace {

/// A touchable that records the calls it gets into a shared log.
class Probe : public qor::ITouchable {
public:
    Probe(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    void onTouchDown(float, float) override { log_.push_back(name_ + ".down"); }
    void onTouchUp(float, float) override { log_.push_back(name_ + ".up"); }
    // The enter and leave overrides run the base version first, so that the hover handling of
    // ITouchable itself stays in force while the call is logged.
    void onHoverEnter() override {
        ITouchable::onHoverEnter();
        log_.push_back(name_ + ".enter");
    }
    void onHoverLeave() override {
        ITouchable::onHoverLeave();
        log_.push_back(name_ + ".leave");
    }
    void onHoverMove() override { log_.push_back(name_ + ".move"); }

private:
    std::string name_;
    std::vector<std::string>& log_;
};

class TouchRegions : public ::testing::Test {
protected:
    void SetUp() override { TouchRegistry::clear(); }
    void TearDown() override {
        // The probes go first, so that their destructors hand back their slots and validate() sees
        // the table as they leave it.
        probes.clear();
        EXPECT_TRUE(TouchRegistry::validate());
        TouchRegistry::clear();
    }

    /// Fills slots up to `slot` with disabled fillers, then puts a probe there.
    Probe& probeAt(int slot, const std::string& name, int priority) {
        // Counts on slots being handed out in rising order, so that the number of probes is the
        // next free slot. For slot 3 on an empty table, fillers take 0 to 2. A later call for slot
        // 7 adds fillers in 4 to 6. Calls must therefore come with rising slots.
        while (static_cast<int>(probes.size()) < slot) {
            probes.push_back(std::make_unique<Probe>("filler", log));
            probes.back()->setTouchEnabled(false);
        }
        probes.push_back(std::make_unique<Probe>(name, log));
        Probe& p = *probes.back();
        EXPECT_EQ(p.regionIndex, slot);
        p.setRect(100, 100, 50, 50);
        // Written straight into the region; the rectangle set above covers 100 to 150 in both
        // directions, the same for every probe, so that they overlap fully.
        touchRegions[slot]->priority = priority;
        return p;
    }

    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> probes;
};

TEST_F(TouchRegions, EqualPrioritiesGoToTheLowerSlot) {
    probeAt(3, "a", 1);
    probeAt(7, "b", 1);
    TouchRegistry::touchDown(120, 120);
    TouchRegistry::touchUp(120, 120);
    EXPECT_EQ(log, (std::vector<std::string>{"a.down", "a.up"}));
}

// A press goes to the top region alone. A release walks the slots upwards and reaches each region
// whose priority is above those reached before. With the hud (0) in slot 2 and the button (1) in
// slot 5 both get it; with the button first, the hud's 0 is no longer a rise and it gets nothing.
TEST_F(TouchRegions, ReleaseReachesRisingPrioritiesInBothOrders) {
    struct Case {
        int hudSlot, buttonSlot;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {2, 5, {"button.down", "hud.up", "button.up"}},
        {5, 2, {"button.down", "button.up"}},
    };
    for (const Case& c : cases) {
        // Empties the table while the probes of the previous case still live. They are destroyed
        // next and leave the table alone, since they no longer own a slot, so each case starts at
        // slot 0.
        SetUp();
        probes.clear();
        log.clear();
        if (c.hudSlot < c.buttonSlot) {
            probeAt(c.hudSlot, "hud", 0);
            probeAt(c.buttonSlot, "button", 1);
        } else {
            probeAt(c.buttonSlot, "button", 1);
            probeAt(c.hudSlot, "hud", 0);
        }
        TouchRegistry::touchDown(110, 110);
        TouchRegistry::touchUp(110, 110);
        EXPECT_EQ(log, c.expected) << "hud in slot " << c.hudSlot;
    }
}

TEST_F(TouchRegions, EdgesAreInclusive) {
    probeAt(0, "a", 1);
    struct Case {
        float x, y;
        int expected;
    } cases[] = {{100, 100, 0}, {150, 150, 0}, {150.5f, 120, -1}, {120, 99.9f, -1}, {125, 125, 0}};
    for (const Case& c : cases) EXPECT_EQ(TouchRegistry::findTopAt(c.x, c.y), c.expected) << c.x << "," << c.y;

    // A menu file may give any size: the far edge does not overflow.
    TouchRegion huge;
    // x + w is 2147485000, beyond the 32-bit maximum of 2147483647. A wrapped sum would be
    // negative and the first point would miss.
    huge.x = 2147483000;
    huge.y = -10;
    huge.w = 2000;
    huge.h = 2147483647;
    EXPECT_TRUE(huge.hits(2147483647.0f, 5.0f));
    EXPECT_FALSE(huge.hits(100.0f, 5.0f));

    // Nor does the centre of a touchable given such a rectangle.
    std::vector<std::string> log;
    Probe far("far", log);
    // The centres would be 2147484000 and -2147484000; both are held at the limits of a 32-bit
    // integer.
    far.setRect(2147483000, -2147483000, 2000, -2000);
    EXPECT_EQ(far.centreX, 2147483647);
    EXPECT_EQ(far.centreY, -2147483648);
}

TEST_F(TouchRegions, MissSetsFirePointAndReleaseClearsIt) {
    probeAt(0, "a", 1);
    TouchRegistry::touchDown(10, 20);
    EXPECT_EQ(pointerFirePos.x, 10);
    EXPECT_EQ(pointerFirePos.y, 20);
    TouchRegistry::touchUp(120, 120); // lands on a region, still clears
    EXPECT_EQ(pointerFirePos.x, 0);
    EXPECT_EQ(pointerFirePos.y, 0);
    // The press missed the region, yet the release over it is delivered: a touchable can get an up
    // without a down.
    EXPECT_EQ(log, (std::vector<std::string>{"a.up"}));
}

TEST_F(TouchRegions, DisabledRegionsGetNothing) {
    Probe& a = probeAt(0, "a", 1);
    a.setTouchEnabled(false);
    TouchRegistry::touchDown(120, 120);
    TouchRegistry::touchUp(120, 120);
    TouchRegistry::hover(120, 120);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(pointerFirePos.x, 0); // the press fell through to the fire point, the release cleared it
}

// Four hovers give three calls: entering does not count as a move too, and a second point outside
// is silent.
TEST_F(TouchRegions, HoverEntersMovesAndLeaves) {
    probeAt(0, "a", 1);
    TouchRegistry::hover(120, 120);
    TouchRegistry::hover(121, 121);
    TouchRegistry::hover(10, 10);
    TouchRegistry::hover(11, 11);
    EXPECT_EQ(log, (std::vector<std::string>{"a.enter", "a.move", "a.leave"}));
}

TEST_F(TouchRegions, SixtyFifthTouchableIsInert) {
    for (int i = 0; i < kTouchRegionCount; ++i) probes.push_back(std::make_unique<Probe>("f", log));
    Probe extra("extra", log);
    EXPECT_EQ(extra.regionIndex, -1);
    // With no slot the index is -1, so these setters must do without a region and not use the
    // index on the table.
    extra.setRect(0, 0, 1000, 1000);
    extra.setTouchEnabled(true);
    TouchRegistry::touchDown(500, 500);
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchRegions, DestructorFreesOnlyASlotItStillOwns) {
    auto old = std::make_unique<Probe>("old", log);
    ASSERT_EQ(old->regionIndex, 0);
    TouchRegistry::clear(); // the table is emptied under a live owner
    // Both probes now hold index 0, but the region belongs to this one. A destructor going by the
    // index alone would free it.
    Probe fresh("fresh", log);
    ASSERT_EQ(fresh.regionIndex, 0);
    old.reset(); // must leave fresh's region alone
    ASSERT_NE(touchRegions[0], nullptr);
    EXPECT_EQ(touchRegions[0]->owner, &fresh);
}

} // namespace
