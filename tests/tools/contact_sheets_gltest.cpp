// Runs the real contact-sheet program (dvsheets) over a small archive built in the test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "tests/support/archive_fixture.h"
#include "tests/support/gl_window.h"
#include "tests/support/png_decode.h"
#include "tools/formats/anim_writer.h"
#include "tools/formats/png_writer.h"
#include "tools/formats/zip_writer.h"

namespace {

std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

std::vector<u8> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One composition of 32 x 32 showing an 8 x 8 red square with its centre on the origin.
AnimFile redSquare() {
    AnimFile f;
    f.sources.allocate(1);
    f.sources[0].name = "tests/red";
    f.compositions.allocate(1);
    AnimComposition& c = f.compositions[0];
    c.fps = 10;
    c.width = 32;
    c.height = 32;
    c.layers.allocate(1);
    AnimLayer& l = c.layers[0];
    l.name = "square";
    l.source = 0;
    l.width = 8;
    l.height = 8;
    l.keys.allocate(2);
    for (u32 i = 0; i < 2; ++i) {
        l.keys[i] = AnimKeyframe{};
        l.keys[i].frame = static_cast<s16>(i);
        l.keys[i].x = l.keys[i].y = 16;
        l.keys[i].anchorX = l.keys[i].anchorY = 4;
        l.keys[i].scaleX = l.keys[i].scaleY = l.keys[i].opacity = 100;
    }
    return f;
}

} // namespace

TEST(ContactSheets, DrawsEachAnimationMemberAndSkipsTheRest) {
    skipIfNoDisplay();
    TempDir dir;
    ZipWriter zip;
    std::vector<u8> red;
    for (int i = 0; i < 8 * 8; ++i) red.insert(red.end(), {255, 0, 0, 255});
    ASSERT_TRUE(zip.add("tests/red.png", encodeRgbaPng(8, 8, red)));
    ASSERT_TRUE(zip.add("game/data/compress/xml_bin/square.bin", writeAnimFile(redSquare())));
    ASSERT_TRUE(zip.addText("game/data/compress/xml_bin/not_an_animation.bin", "a menu, say"));
    const auto archive = dir.file("data.bin");
    ASSERT_TRUE(zip.write(archive.string()));

    const auto out = dir.file("sheets");
    const std::string command = quoted(std::filesystem::path(DRAVOLIN_BINARY_DIR) / "dvsheets") + " " +
                                quoted(archive) + " " + quoted(out) + " >" + quoted(dir.file("log")) + " 2>&1";
    const int raw = std::system(command.c_str());
    const std::vector<u8> log = readBytes(dir.file("log"));
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << std::string(log.begin(), log.end());

    EXPECT_FALSE(std::filesystem::exists(out / "not_an_animation.png"));
    const std::vector<u8> index = readBytes(out / "index.html");
    EXPECT_NE(std::string(index.begin(), index.end()).find("href=\"square.png\""), std::string::npos);

    // The square is drawn in both frames' cells.
    const DecodedPng sheet = decodePngRgba(readBytes(out / "square.png"));
    ASSERT_FALSE(sheet.rgba.empty());
    int redPixels = 0;
    int crossX = -1, crossY = -1;
    for (u32 y = 0; y < sheet.height; ++y)
        for (u32 x = 0; x < sheet.width; ++x) {
            const std::vector<u8> p = sheet.pixel(x, y);
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) ++redPixels;
            // The origin's cross: the magenta pixel whose neighbours on all four sides are magenta.
            auto magenta = [&](u32 px, u32 py) {
                const std::vector<u8> q = sheet.pixel(px, py);
                return q[0] == 255 && q[1] == 0 && q[2] == 255;
            };
            if (x > 0 && y > 0 && x + 1 < sheet.width && y + 1 < sheet.height && magenta(x, y) && magenta(x - 1, y) &&
                magenta(x + 1, y) && magenta(x, y - 1) && magenta(x, y + 1) && crossX < 0) {
                crossX = static_cast<int>(x);
                crossY = static_cast<int>(y);
            }
        }
    // Two cells (frames 0 and 1) of 64 pixels, less what the cross covers.
    EXPECT_GT(redPixels, 2 * 40);
    ASSERT_GE(crossX, 0);
    // In the first cell the square's centre lies on the cross (the mean of its red pixels,
    // the cross's own pixels taken out, stays within a pixel of it).
    int firstRed = 0;
    long firstX = 0, firstY = 0;
    for (int y = crossY - 6; y <= crossY + 6; ++y)
        for (int x = crossX - 6; x <= crossX + 6; ++x) {
            const std::vector<u8> p = sheet.pixel(x, y);
            if (p[0] == 255 && p[1] == 0 && p[2] == 0) {
                ++firstRed;
                firstX += x;
                firstY += y;
            }
        }
    ASSERT_GT(firstRed, 0);
    EXPECT_NEAR(static_cast<double>(firstX) / firstRed, crossX - 0.5, 1.0);
    EXPECT_NEAR(static_cast<double>(firstY) / firstRed, crossY - 0.5, 1.0);
}
