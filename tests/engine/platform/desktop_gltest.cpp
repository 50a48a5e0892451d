// The window-manager requests on the game's own X connection, against the test display.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/desktop.h"

namespace {

// The quit dialog names itself transient for the game window right after the window library
// made it on another connection, which the server may not have read yet: the window is then
// unknown to the server. That refusal must not end the game (Xlib's own handler exits).
TEST(DesktopConnection, HintForAWindowTheServerDoesNotKnowIsDropped) {
    ASSERT_TRUE(platform::hasDisplay());
    EXPECT_EXIT(
        {
            const sf::WindowHandle unknown = 0x1ffffff0;
            platform::setTransientFor(unknown, unknown + 1);
            platform::minimiseWindow(unknown);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
