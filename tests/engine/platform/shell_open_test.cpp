/*
 * Records what shellOpen hands to its opener, and checks that an empty target or one starting with
 * a dash, which a program could take for an option, is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/shell_open.h"

namespace {
class Recorder : public platform::ShellOpener {
public:
    bool open(const std::string& target) override {
        opened.push_back(target);
        return true;
    }
    std::vector<std::string> opened;
};
} // namespace

TEST(ShellOpen, OnlyPlainTargetsReachTheHandler) {
    Recorder recorder;
    platform::setShellOpener(&recorder);
    EXPECT_TRUE(platform::shellOpen("https://example.org/a b;rm -rf ~"));
    EXPECT_FALSE(platform::shellOpen(""));
    EXPECT_FALSE(platform::shellOpen("--help"));
    EXPECT_FALSE(platform::shellOpen("-x"));
    EXPECT_TRUE(platform::shellOpen("a-b"));
    // The recorder is a local, so it must be withdrawn as the opener before the test returns.
    platform::setShellOpener(nullptr);
    // Passed on whole, as one argument.
    EXPECT_EQ(recorder.opened, (std::vector<std::string>{"https://example.org/a b;rm -rf ~", "a-b"}));
}
