// The event table and the toggle's refusal, run without a window (gameWindow is null, so the
// rows that need the window do nothing) against a game object that records its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/dialogs.h"
#include "engine/platform/input.h"
#include "flow/game/game.h"
#include "shell/main_loop.h"
#include "shell/window.h"

namespace {

struct PointerCall {
    std::string name;
    float x, y;
};

class RecordingGame : public qor::Game {
public:
    // Reads two floats through the pointer without a null check and stores their values, so each
    // record keeps the position of its own event.
    void onEvent(const char* name, const float* position) override {
        calls.push_back({name, position[0], position[1]});
    }
    std::vector<PointerCall> calls;
};

class ScriptedDialogs : public platform::Dialogs {
public:
    // The answer tells the caller whether the box took the focus. toggleFullscreen relies on it to
    // decide if the next focus loss is to be skipped.
    bool messageBox(const std::string& title, const std::string& text) override {
        shown.push_back(title + ": " + text);
        return takesFocus;
    }
    bool confirmQuit(sf::WindowHandle) override { return true; }
    bool takesFocus = true;
    std::vector<std::string> shown;
};

// Fills in the type and the key code but no modifier fields. A test for Alt+Return must therefore
// send LAlt as a press of its own first, and the toggle has to find it in the key table.
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key key) {
    sf::Event e{};
    e.type = type;
    e.key.code = key;
    return e;
}

sf::Event buttonEvent(sf::Event::EventType type, int x, int y) {
    sf::Event e{};
    e.type = type;
    e.mouseButton.button = sf::Mouse::Left;
    e.mouseButton.x = x;
    e.mouseButton.y = y;
    return e;
}

sf::Event moveEvent(int x, int y) {
    sf::Event e{};
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = x;
    e.mouseMove.y = y;
    return e;
}

// The shell keeps its state in globals, so SetUp puts back the ones these tests share, while the
// game and the loop are new for each test. desktopSize, fullscreenModeAvailable and
// mouseWheelMoved are not reset here: a test that depends on them sets them itself.
class ShellEvents : public ::testing::Test {
protected:
    void SetUp() override {
        clearKeys();
        theGame = &game;
        windowedMode = true;
        appActive = 1;
        focusFlags = FocusFlags();
    }
    void TearDown() override {
        // The game is a member of the fixture and the dialogs are local to a test body, so neither
        // pointer may stay registered for the next test.
        theGame = nullptr;
        platform::setDialogs(nullptr);
        clearKeys();
    }
    RecordingGame game;
    MainLoop loop;
};

} // namespace

TEST_F(ShellEvents, HeldKeyWithRepeatsGivesOnePress) {
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::D));
    EXPECT_TRUE(keysPressed['d']);
    // Clears the press by hand, as code that has used it would. The repeats must not set it again
    // while keysDown still holds the key; a release has to come first.
    keysPressed['d'] = false;
    for (int i = 0; i < 5; ++i) loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::D));
    EXPECT_FALSE(keysPressed['d']);
    EXPECT_TRUE(keysDown['d']);
    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::D));
    EXPECT_FALSE(keysDown['d']);
}

TEST_F(ShellEvents, UnknownKeysNeverTouchTheTables) {
    // SFML gives Unknown the value -1, which would index before the start of the tables if it were
    // used unmapped. The last event tries a code past the end of SFML's own list.
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Unknown));
    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Unknown));
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, static_cast<sf::Keyboard::Key>(sf::Keyboard::KeyCount + 3)));
    for (int k = 0; k < kKeyCount; ++k) ASSERT_FALSE(keysDown[k] || keysPressed[k]) << k;
}

TEST_F(ShellEvents, PointerEventsAndDragRepeat) {
    loop.cursorYOffset = 31; // as on a 768-high desktop where the title bar needs correcting
    loop.handleEvent(moveEvent(10, 20));
    EXPECT_TRUE(game.calls.empty());
    EXPECT_EQ(mousePosition[0], 10.0f);
    EXPECT_EQ(mousePosition[1], 51.0f);
    // The press gives one onMouseDown, each of the two moves with the button held gives another at
    // its new point, and the release gives onMouseUp. The move after the release adds nothing,
    // hence four calls and not five.
    loop.handleEvent(buttonEvent(sf::Event::MouseButtonPressed, 10, 20));
    loop.handleEvent(moveEvent(12, 22));
    loop.handleEvent(moveEvent(14, 24));
    loop.handleEvent(buttonEvent(sf::Event::MouseButtonReleased, 14, 24));
    loop.handleEvent(moveEvent(16, 26));
    ASSERT_EQ(game.calls.size(), 4u);
    const PointerCall expected[] = {
        {"onMouseDown", 10, 51}, {"onMouseDown", 12, 53}, {"onMouseDown", 14, 55}, {"onMouseUp", 14, 55}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(game.calls[i].name, expected[i].name) << i;
        EXPECT_EQ(game.calls[i].x, expected[i].x) << i;
        EXPECT_EQ(game.calls[i].y, expected[i].y) << i;
    }

    // Full screen: no correction.
    windowedMode = false;
    game.calls.clear();
    // cursorYOffset is still 31, so a correction applied here would give 35 and not 4.
    loop.handleEvent(buttonEvent(sf::Event::MouseButtonPressed, 3, 4));
    ASSERT_EQ(game.calls.size(), 1u);
    EXPECT_EQ(game.calls[0].y, 4.0f);
}

TEST_F(ShellEvents, WheelSetsTheFlag) {
    mouseWheelMoved = 0;
    sf::Event e{};
    e.type = sf::Event::MouseWheelMoved;
    // A negative delta still sets the flag to 1: the direction is not kept in it.
    e.mouseWheel.delta = -1;
    loop.handleEvent(e);
    EXPECT_EQ(mouseWheelMoved, 1);
}

TEST_F(ShellEvents, FocusLossRightAfterStartIsIgnored) {
    sf::Event e{};
    e.type = sf::Event::LostFocus;
    loop.handleEvent(e);
    EXPECT_EQ(appActive, 1);
}

// The box of a refused toggle takes the focus, so the Alt release goes to the box: the focus
// loss releases it, and the next Return alone brings no second box.
TEST_F(ShellEvents, KeysHeldWhenTheFocusGoesAreReleased) {
    ScriptedDialogs dialogs;
    platform::setDialogs(&dialogs);
    windowedMode = false;
    desktopSize = {1024, 768};
    fullscreenModeAvailable = true;

    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::LAlt));
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::W));
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Enter));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    sf::Event lost{};
    lost.type = sf::Event::LostFocus;
    // The box has marked this loss to be skipped, yet the held keys must be released all the same.
    // Releasing them can't depend on the loss being handled.
    loop.handleEvent(lost);
    EXPECT_FALSE(keysDown[kKeyLAlt]);
    EXPECT_FALSE(keysDown[legacyKeyCode(sf::Keyboard::W)]);

    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Enter));
    // If LAlt still counted as held, this fresh press would be a second Alt+Return and show
    // another box.
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Enter));
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(ShellEvents, RefusedToggleSkipsTheFocusLossOnlyWhenTheBoxTookIt) {
    ScriptedDialogs dialogs;
    platform::setDialogs(&dialogs);
    windowedMode = false;
    desktopSize = {1024, 768};
    fullscreenModeAvailable = true;

    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::LAlt));
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Enter));
    ASSERT_EQ(dialogs.shown, std::vector<std::string>{"Error: Feature Not Supported At Current Desktop Resolution"});
    EXPECT_TRUE(focusFlags.skipNextFocusLoss);
    EXPECT_FALSE(windowedMode);

    // A box shown only on the console took no focus: nothing to skip.
    focusFlags = FocusFlags();
    // The flags were reset first because the earlier box left skipNextFocusLoss set, which would
    // hide the result of this call.
    dialogs.takesFocus = false;
    EXPECT_FALSE(toggleFullscreen());
    EXPECT_FALSE(focusFlags.skipNextFocusLoss);
    EXPECT_EQ(dialogs.shown.size(), 2u);

    // Return without Alt does not toggle.
    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::LAlt));
    // Return is released as well, so that the next event is a new press and not a repeat.
    loop.handleEvent(keyEvent(sf::Event::KeyReleased, sf::Keyboard::Enter));
    loop.handleEvent(keyEvent(sf::Event::KeyPressed, sf::Keyboard::Enter));
    EXPECT_EQ(dialogs.shown.size(), 2u);
}
