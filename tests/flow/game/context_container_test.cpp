/*
 * Checks the small rules behind a level switch without a window: the container's defaults and its
 * swap of repeated loading pictures, the pulse of the loading prompt, and the way a music path and
 * a volume setting are adjusted. The random swap is tested twice, through setLoadIndex under fixed
 * seeds and directly through repeatedPictureEntry with chosen values.
 */
#include "flow/game/context_container.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "flow/game/context_manager.h"
#include "flow/game/loading_screen.h"

namespace {

TEST(ContextContainer, StartsWithTheDefaults) {
    ContextContainer c;
    EXPECT_EQ(c.getMapPath(), " ");
    EXPECT_EQ(c.getMapDropRatePath(), "");
    EXPECT_EQ(c.getTransitionPath(), " ");
    EXPECT_EQ(c.getTransitionType(), 0);
    EXPECT_EQ(c.getTransitionTextID(), -1);
    EXPECT_STREQ(c.getLoadIndex(), "");
}

TEST(ContextContainer, RepeatedPictureIsSwappedForAnEarlierOne) {
    std::set<std::string> fourth;
    for (u32 seed : {1u, 2u, 3u, 99u, 1234u, 77777u}) {
        seedRandomFloat(seed);
        ContextContainer c;
        std::string shown[4];
        // The second "a" stays because it repeats only entry 0; the second "b" repeats entry 2 and
        // is swapped for entry 1 or 2, so the fourth picture is "a" or "b" again.
        const char* sequence[4] = {"a", "a", "b", "b"};
        for (int i = 0; i < 4; ++i) {
            c.setLoadIndex(sequence[i]);
            shown[i] = c.getLoadIndex();
        }
        EXPECT_EQ(shown[0], "a");
        EXPECT_EQ(shown[1], "a") << "entry 0 is never compared";
        EXPECT_EQ(shown[2], "b");
        EXPECT_TRUE(shown[3] == "a" || shown[3] == "b") << shown[3];
        EXPECT_EQ(c.loadIndexHistory.size(), 3u) << "a swapped picture is not recorded";
        fourth.insert(shown[3]);
    }
    EXPECT_EQ(fourth.size(), 2u) << "both earlier entries come up";
}

TEST(ContextContainer, PictureEntryFromOneRandomValue) {
    // With three entries, values below 0.5 give 1 and the others 2; with two, only entry 1 is
    // left; with fewer there is no entry to take and the answer is -1.
    struct Case {
        float r;
        int count, expected;
    } cases[] = {{0.0f, 3, 1}, {0.49f, 3, 1}, {0.5f, 3, 2},  {0.99999f, 3, 2},
                 {0.0f, 2, 1}, {0.7f, 2, 1},  {0.0f, 1, -1}, {0.5f, 0, -1}};
    for (const Case& c : cases) EXPECT_EQ(repeatedPictureEntry(c.r, c.count), c.expected) << c.r << " " << c.count;
}

TEST(LoadingScreenPrompt, AlphaSwingsBetweenHalfAndOne) {
    float alpha = 0.5f, step = 0.025f;
    float low = 1.0f, high = 0.0f;
    int turns = 0;
    // A sweep of 0.5 at 0.025 a frame takes about 20 frames, so 200 leave ample room for four
    // turns.
    for (int frame = 0; frame < 200; ++frame) {
        const float before = step;
        stepPromptAlpha(alpha, step);
        if (step != before) ++turns;
        low = std::min(low, alpha);
        high = std::max(high, alpha);
        ASSERT_GE(alpha, 0.5f);
        ASSERT_LE(alpha, 1.0f);
    }
    EXPECT_FLOAT_EQ(high, 1.0f);
    EXPECT_FLOAT_EQ(low, 0.5f);
    EXPECT_GE(turns, 4);
}

TEST(ContextManagerMusic, PathTakesTheOggEnding) {
    std::string out = "kept";
    EXPECT_TRUE(musicFilePath("game\\data\\audio\\music\\winter.wav", out));
    EXPECT_EQ(out, "game\\data\\audio\\music\\winter.ogg");
    // The last three characters are replaced whatever they are, so a three-letter path becomes the
    // bare ending.
    EXPECT_TRUE(musicFilePath("abc", out));
    EXPECT_EQ(out, "ogg");
    out = "kept";
    EXPECT_FALSE(musicFilePath("ab", out));
    EXPECT_FALSE(musicFilePath("", out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(musicVolumeFromSetting(-5), 0.0f);
    EXPECT_EQ(musicVolumeFromSetting(55), 55.0f);
    EXPECT_EQ(musicVolumeFromSetting(400), 100.0f);
}

} // namespace
