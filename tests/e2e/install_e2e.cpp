// Installing the game the way a Linux desktop expects it: `cmake --install` of this build into
// a temporary DESTDIR gives the program with data.bin beside it in <prefix>/lib/dravolin/, a
// relative link on the PATH, the desktop entry (desktop-file-validate passes it) and the
// icons drawn from the window icon's source, and nothing else. The installed game, started
// through its link from an empty working folder, shows its splash from its own data.bin and
// quits through the "Confirm Quit" dialog with 0, leaving that folder empty.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/e2e/menu_driver.h"
#include "tests/support/png_decode.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Any prefix will do: DESTDIR holds it.
constexpr const char* kPrefix = "/usr/local";
constexpr unsigned kIconSizes[] = {16, 32, 48, 64, 128, 256};

std::string iconPath(unsigned size) {
    const std::string side = std::to_string(size);
    return "share/icons/hicolor/" + side + "x" + side + "/apps/dravolin.png";
}

// Every file and link below `root`, as paths relative to it.
std::set<std::string> entriesBelow(const fs::path& root) {
    std::set<std::string> entries;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
        if (!entry.is_directory(ec) || entry.is_symlink(ec))
            entries.insert(entry.path().lexically_relative(root).generic_string());
    }
    return entries;
}

std::vector<u8> bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

} // namespace

TEST(Install, TheInstalledGameStartsThroughItsLinkAndQuitsThroughTheDialog) {
    e2e::TempFolder folder;
    const fs::path dest = folder.path() / "dest";
    const fs::path root = dest / fs::path(kPrefix).relative_path();
    e2e::Process install({DRAVOLIN_CMAKE_COMMAND, "--install", DRAVOLIN_BINARY_DIR, "--prefix", kPrefix},
                         {{"DESTDIR", dest.string()}}, folder.path() / "install.log");
    ASSERT_EQ(install.waitExit(120s), std::optional<int>(0)) << install.output();

    // Exactly these, and nothing outside the prefix.
    std::set<std::string> expected = {"bin/dravolin", "lib/dravolin/dravolin", "lib/dravolin/data.bin",
                                      "share/applications/dravolin.desktop"};
    for (const unsigned size : kIconSizes) expected.insert(iconPath(size));
    EXPECT_EQ(entriesBelow(root), expected) << install.output();
    EXPECT_EQ(entriesBelow(dest).size(), expected.size());

    EXPECT_TRUE(fs::is_symlink(root / "bin/dravolin"));
    EXPECT_EQ(fs::read_symlink(root / "bin/dravolin"), fs::path("../lib/dravolin/dravolin"));
    EXPECT_NE(fs::status(root / "lib/dravolin/dravolin").permissions() & fs::perms::others_exec, fs::perms::none);
    EXPECT_EQ(bytesOf(root / "lib/dravolin/data.bin"), bytesOf(fs::path(DRAVOLIN_BINARY_DIR) / "data.bin"));
    for (const unsigned size : kIconSizes) {
        const DecodedPng icon = decodePngRgba(bytesOf(root / iconPath(size)));
        EXPECT_EQ(icon.width, size) << iconPath(size);
        EXPECT_EQ(icon.height, size) << iconPath(size);
    }

    // The desktop's own checker finds nothing to say about the entry, which starts the
    // command on the PATH with the installed icon's name.
    const fs::path entry = root / "share/applications/dravolin.desktop";
    e2e::Process validate({"desktop-file-validate", entry.string()}, {}, folder.path() / "validate.log");
    EXPECT_EQ(validate.waitExit(30s), std::optional<int>(0)) << validate.output();
    EXPECT_EQ(validate.output(), "");
    const std::vector<u8> bytes = bytesOf(entry);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("\nExec=dravolin\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=dravolin\n"), std::string::npos) << text;

    // The game through its link, from a working folder of its own.
    const fs::path work = folder.path() / "work";
    fs::create_directories(work);
    e2e::MenuDriver d({}, root / "bin/dravolin", work);
    ASSERT_TRUE(d.started());
    ASSERT_TRUE(d.waitForMenu("splash", "splash_screen"));
    EXPECT_EQ(d.game().output().find("Can't open"), std::string::npos) << d.outputTail();

    ASSERT_TRUE(e2e::requestClose(d.display(), d.window()));
    const unsigned long dialog = e2e::waitForWindow(d.display(), "^Confirm Quit$");
    ASSERT_NE(dialog, 0u) << d.outputTail();
    EXPECT_TRUE(e2e::dismiss(d.display(), dialog, "^Confirm Quit$", "Return"));
    EXPECT_EQ(d.game().waitExit(e2e::kExitTimeout), std::optional<int>(0)) << d.outputTail();
    // Saves went to the save folder, not to where the game was started.
    EXPECT_TRUE(fs::is_empty(work));
    EXPECT_EQ(e2e::filesNamed(d.folder() / "data", "settings.bin").size(), 1u);
}
