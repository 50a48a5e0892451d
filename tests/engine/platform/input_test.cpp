/*
 * Checks the path from a window library key code to the game's key tables, and the correction of
 * the pointer's height. Key codes are translated first; pressKey and releaseKey then update the
 * shared keysDown and keysPressed tables, which is why the table test starts by clearing them.
 */
#include <gtest/gtest.h>

#include <SFML/Window/Keyboard.hpp>

#include "engine/platform/input.h"

TEST(LegacyKeyCode, MapsSfml25CodesOntoThe321Table) {
    struct Case {
        int sfml;
        int legacy;
    };
    // Letters and digits map to their lower-case ASCII codes, so A gives 97. KeyCount is one past
    // the last real key and, like other codes outside the enum, gives -1.
    const Case cases[] = {
        {sf::Keyboard::A, 97},
        {sf::Keyboard::Z, 122},
        {sf::Keyboard::W, 119},
        {sf::Keyboard::Num0, 48},
        {sf::Keyboard::Num9, 57},
        {sf::Keyboard::Escape, kKeyEscape},
        {sf::Keyboard::LAlt, kKeyLAlt},
        {sf::Keyboard::Space, kKeySpace},
        {sf::Keyboard::Enter, kKeyReturn},
        {sf::Keyboard::Left, 291},
        {sf::Keyboard::Right, 292},
        {sf::Keyboard::Up, 293},
        {sf::Keyboard::Down, 294},
        {sf::Keyboard::Pause, 320},
        {sf::Keyboard::Unknown, -1},
        {sf::Keyboard::KeyCount, -1},
        {-2, -1},
        {500, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(legacyKeyCode(c.sfml), c.legacy) << "sfml code " << c.sfml;
}

TEST(KeyTables, PressedOncePerHoldAndOutOfRangeIgnored) {
    clearKeys();
    EXPECT_TRUE(pressKey('w'));
    EXPECT_TRUE(keysPressed['w']);
    // keysPressed is set only when the key was up before, so a repeat can't raise it again until
    // releaseKey has run.
    keysPressed['w'] = false;   // the update step clears it
    EXPECT_TRUE(pressKey('w')); // key repeat while held
    EXPECT_FALSE(keysPressed['w']);
    EXPECT_TRUE(keysDown['w']);
    EXPECT_TRUE(releaseKey('w'));
    EXPECT_FALSE(keysDown['w']);
    EXPECT_TRUE(pressKey('w'));
    EXPECT_TRUE(keysPressed['w']);

    clearKeys();
    // kKeyCount is the first index past the tables; the loop below shows that the refused codes
    // changed no entry.
    for (int code : {-1, kKeyCount, 100000}) {
        EXPECT_FALSE(pressKey(code));
        EXPECT_FALSE(releaseKey(code));
    }
    for (int k = 0; k < kKeyCount; ++k) ASSERT_FALSE(keysDown[k] || keysPressed[k]) << k;
}

TEST(PointerCorrection, TitleBarOffsetOnlyWindowedOnA768HighDesktop) {
    // Only a height of exactly 768 yields the offset, which is then added to windowed positions:
    // 100 + 31 = 131.
    EXPECT_EQ(cursorYOffsetFor(768, 31), 31);
    EXPECT_EQ(cursorYOffsetFor(767, 31), 0);
    EXPECT_EQ(cursorYOffsetFor(1024, 31), 0);
    EXPECT_EQ(correctedPointerY(100, true, cursorYOffsetFor(768, 31)), 131.0f);
    EXPECT_EQ(correctedPointerY(100, false, cursorYOffsetFor(768, 31)), 100.0f);
    EXPECT_EQ(correctedPointerY(100, true, cursorYOffsetFor(1024, 31)), 100.0f);
    // X11 reports client-area coordinates already: no correction on this platform.
    EXPECT_EQ(cursorYOffsetFor(768, kTitleBarCorrection), 0);
}
