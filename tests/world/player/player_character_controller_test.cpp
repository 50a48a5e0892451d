/*
 * Checks how held keys, touches and special presses become the throttle, direction and requests
 * that the player acts on. The first tests call the plain rules with values; the others set up
 * input, call the controller's update once per step and read its fields. Keys, touches, the
 * pointer and the settings are globals that outlive a test, so the fixture resets them before and
 * after each one. The level's state decides whether a step reads input: 5 is running, 4 is paused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/input.h"
#include "flow/touch/touch_region.h"
#include "save/settings.h"
#include "tests/save/save_folder_fixture.h"
#include "tests/support/recording_services.h"
#include "world/player/player_character_controller.h"
#include "world/player/special_latch.h"

namespace {

// The level's pointer service as the game gives it: the fire point the touch regions leave.
class TouchServices : public RecordingServices {
public:
    // The leading :: is needed: without it the name would mean this method, not the global that
    // the touch regions write.
    vec3 pointerFirePos() override { return ::pointerFirePos; }
};

// Taking a press clears the whole count, so two presses before a step come out as one true and the
// next call gives false.
class CountingLatch : public ISpecialLatch {
public:
    bool takeSpecialPress() override {
        const bool pressed = presses > 0;
        presses = 0;
        return pressed;
    }
    int presses = 0;
};

class Button : public qor::ITouchable {};

class ControllerTest : public SaveFolderTest {
protected:
    void SetUp() override {
        SaveFolderTest::SetUp();
        loadSettings(); // the default bindings: w a s d
        clearKeys();
        TouchRegistry::clear();
        pointerFirePos = {};
        mousePosition[0] = 515;
        mousePosition[1] = 345;
        mousePosition[2] = 0;
        controller.enabled = true;
        controller.specialButton = &latch;
    }
    void TearDown() override {
        clearKeys();
        TouchRegistry::clear();
        pointerFirePos = {};
        // Deleting the settings drops any binding a test changed, and the null keeps the global
        // from pointing at freed memory.
        delete settings;
        settings = nullptr;
        SaveFolderTest::TearDown();
    }

    void hold(const char* action) { pressKey(settingValue(action)); }

    TouchServices level;
    CountingLatch latch;
    qor::PlayerCharacterController controller;
};

TEST(PlayerControllerRules, ThrottleAndDirectionOfTheHeldKeys) {
    struct Case {
        bool up, down, right, left;
        int h, v;
        float throttle;
    };
    const Case cases[] = {
        {false, false, false, false, 0, 0, 0.0f},   {false, false, true, false, 1, 0, 50.0f},
        {true, false, false, false, 0, -1, 35.35f}, {true, false, true, false, 1, -1, 35.35f},
        {true, true, false, false, 0, -1, 35.35f}, // up wins over down
        {false, false, true, true, 1, 0, 50.0f},   // right wins over left
        {false, true, false, true, -1, 1, 35.35f},
    };
    for (const Case& c : cases) {
        // Starting at 9, a value no case expects, shows that both axes are written even when no
        // key is held.
        int h = 9, v = 9;
        movementAxes(c.up, c.down, c.right, c.left, h, v);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
        // Sideways alone gives 50; any vertical part gives 35.35, about 50 / sqrt(2), whether or
        // not a sideways key is held too.
        EXPECT_FLOAT_EQ(movementThrottle(h, v), c.throttle);
    }
    const vec3 right = movementDirection(1, 0);
    EXPECT_NEAR(right.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(right.y, -0.7071f, 1e-4f);
    // With no key held the direction is still not zero, so standing still is expressed by the
    // throttle of 0.
    const vec3 none = movementDirection(0, 0);
    EXPECT_EQ(none.y, 1.0f);
}

TEST(PlayerControllerRules, PointerRightOfThePlayerAimsAlongTheGroundDiagonal) {
    const float pointer[3] = {615, 345, 0};
    const vec3 aim = pointerAim(pointer);
    // The aim carries the second ground axis in y, so it is moved to z before the length is
    // normalised.
    vec3 ground{aim.x, 0, aim.y};
    vec3Normalize(ground);
    EXPECT_NEAR(ground.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(ground.z, -0.7071f, 1e-4f);
}

TEST_F(ControllerTest, KeysMoveAndTheLastValuesStayWhileNotRunning) {
    hold("player_move_up");
    hold("player_move_right");
    controller.update();
    EXPECT_FLOAT_EQ(controller.throttle, 35.35f);
    EXPECT_NEAR(controller.moveDir.x, 0.0f, 1e-6f);
    EXPECT_NEAR(controller.moveDir.y, -1.0f, 1e-6f);

    level.state = 4; // paused
    clearKeys();
    controller.update();
    EXPECT_FLOAT_EQ(controller.throttle, 35.35f);
    level.state = 5;
    controller.update();
    EXPECT_FLOAT_EQ(controller.throttle, 0.0f);

    // The key pressed next would give a throttle of 50 if a disabled controller still read it.
    controller.enabled = false;
    hold("player_move_left");
    controller.update();
    EXPECT_FLOAT_EQ(controller.throttle, 0.0f);
}

TEST_F(ControllerTest, AStoredKeyCodeOutsideTheTablesIsNeverHeld) {
    // One code is too large, one is negative, and kKeyCount is the first index past the end of a
    // table of that size.
    for (int code : {400, -3, kKeyCount}) {
        settingValue("player_move_up") = code;
        EXPECT_FALSE(isActionHeld("player_move_up")) << code;
        controller.update();
        EXPECT_FLOAT_EQ(controller.throttle, 0.0f) << code;
    }
}

TEST_F(ControllerTest, APressOnTheFieldFiresAndOneOnARegionDoesNot) {
    Button button;
    button.setRect(100, 100, 50, 50);
    TouchRegistry::touchDown(110, 110);
    controller.update();
    EXPECT_EQ(controller.fireRequested, 0);
    TouchRegistry::touchUp(110, 110);

    TouchRegistry::touchDown(600, 400);
    controller.update();
    EXPECT_EQ(controller.fireRequested, 1);
    EXPECT_TRUE(controller.wantsToFire());
    // The finger is lifted during the pause, but the request only drops to 0 at the next running
    // step.
    level.state = 4;
    TouchRegistry::touchUp(600, 400);
    controller.update();
    EXPECT_EQ(controller.fireRequested, 1) << "paused: kept";
    level.state = 5;
    controller.update();
    EXPECT_EQ(controller.fireRequested, 0);
}

TEST_F(ControllerTest, TwoSpecialPressesInAStepAreOneRequest) {
    latch.presses = 2;
    controller.update();
    EXPECT_EQ(controller.specialRequested, 1);
    controller.update();
    EXPECT_EQ(controller.specialRequested, 0);
    // The special button is optional: update must accept a null one and request nothing.
    controller.specialButton = nullptr;
    controller.update();
    EXPECT_EQ(controller.specialRequested, 0);
}

} // namespace
