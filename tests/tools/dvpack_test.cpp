// Runs the real dvpack program over content folders built in the test.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/archive.h"
#include "tests/support/archive_fixture.h"
#include "tests/support/png_decode.h"

namespace {

// Outcome of one dvpack run. The status is the exit code, or -1 when the command did not exit
// normally, so a test that expects 1 tells an orderly refusal from a crash.
struct PackResult {
    int status = -1;
    std::string errors;
};

// Single quotes keep spaces and shell characters literal, which holds as long as the path itself
// contains no single quote.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// dvpack with `args` (each one quoted).
PackResult runDvpackWith(const std::vector<std::string>& args, const TempDir& scratch) {
    // Each run overwrites this log, so the text is read into the result before returning and
    // earlier results stay intact.
    const std::filesystem::path log = scratch.file("dvpack.log");
    std::string command = quoted(std::filesystem::path(DRAVOLIN_BINARY_DIR) / "dvpack");
    for (const std::string& arg : args) command += " " + quoted(std::filesystem::path(arg));
    command += " 2>" + quoted(log);
    PackResult result;
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, where exit code 1 is usually 256, so the macros have to
    // unpack it.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(log);
    result.errors.assign(std::istreambuf_iterator<char>(in), {});
    return result;
}

PackResult runDvpack(const std::filesystem::path& content, const std::filesystem::path& out, const TempDir& scratch) {
    return runDvpackWith({content.string(), out.string()}, scratch);
}

std::vector<u8> member(const std::filesystem::path& archive, const std::string& name) {
    // The archive path is shared by the whole test program. The archive is closed and the path put
    // back to data.bin after the read, or later tests would look into this temporary archive.
    setArchivePath(archive.string());
    std::vector<u8> out = archiveBytes(name);
    closeArchive();
    setArchivePath("data.bin");
    return out;
}

std::vector<u8> rgba(int r, int g, int b, int a) { return {u8(r), u8(g), u8(b), u8(a)}; }

TEST(Dvpack, ProjectContentPacksReproduciblyAndPassesUnzip) {
    TempDir dir;
    const std::filesystem::path content = std::filesystem::path(DRAVOLIN_SOURCE_DIR) / "content";
    const auto first = runDvpack(content, dir.file("one.bin"), dir);
    ASSERT_EQ(first.status, 0) << first.errors;
    ASSERT_EQ(runDvpack(content, dir.file("two.bin"), dir).status, 0);
    const std::vector<u8> one = fileBytes(dir.file("one.bin"));
    EXPECT_FALSE(one.empty());
    // Two runs over the same content must agree byte for byte, so a time stamp or a varying
    // directory order in the archive would fail here.
    EXPECT_EQ(one, fileBytes(dir.file("two.bin")));
    // An independent reader checks the stored checksums too; this needs unzip on the machine that
    // runs the test.
    EXPECT_EQ(std::system(("unzip -tq " + quoted(dir.file("one.bin")) + " >/dev/null").c_str()), 0);

    const DecodedPng cursor = decodePngRgba(member(dir.file("one.bin"), "game/data/images/cursor/cursor.png"));
    // The game centres the cursor image on the pointer: the arrow's tip is the centre pixel
    // and nothing is drawn above or left of it.
    ASSERT_EQ(cursor.width, 64u);
    ASSERT_EQ(cursor.height, 64u);
    EXPECT_GT(cursor.pixel(32, 32)[3], 200);
    // Row and column 31 are left unchecked, so a soft edge may reach one pixel past the tip at 32.
    for (u32 y = 0; y < 64; ++y)
        for (u32 x = 0; x < 64; ++x)
            if (x < 31 || y < 31) {
                ASSERT_EQ(cursor.pixel(x, y)[3], 0) << x << "," << y;
            }
    const DecodedPng icon = decodePngRgba(member(dir.file("one.bin"), "game/icon.png"));
    EXPECT_GT(icon.width, 0u);
    EXPECT_EQ(icon.width, icon.height);
}

TEST(Dvpack, CopiesPlainFilesAndLeavesHiddenOnesOut) {
    TempDir dir;
    const auto content = dir.file("content");
    dir.writeFile("content/game/data/scripts/start.lua", "print('hello')\n");
    dir.writeFile("content/game/readme.txt", "");
    dir.writeFile("content/game/.editor-backup", "secret");
    // The file's own name has no leading dot; the hidden folder above it must be enough to leave
    // it out.
    dir.writeFile("content/.git/config", "x");
    const auto result = runDvpack(content, dir.file("data.bin"), dir);
    ASSERT_EQ(result.status, 0) << result.errors;
    EXPECT_EQ(member(dir.file("data.bin"), "game/data/scripts/start.lua"), bytesOf("print('hello')\n"));
    setArchivePath(dir.file("data.bin").string());
    // Starts at 1 so that the 0 expected below proves the call wrote it.
    u32 size = 1;
    // An empty member is still a member: it gives a non-null buffer of size 0, which the caller
    // frees, while an absent one gives nullptr.
    u8* empty = readArchiveFile("game/readme.txt", size);
    EXPECT_NE(empty, nullptr);
    EXPECT_EQ(size, 0u);
    delete[] empty;
    EXPECT_EQ(readArchiveFile("game/.editor-backup", size), nullptr);
    EXPECT_EQ(readArchiveFile(".git/config", size), nullptr);
    closeArchive();
    setArchivePath("data.bin");
}

TEST(Dvpack, DrawingApiDrawsWhatItSays) {
    TempDir dir;
    // Pixel centres lie at .5. The half-wide rectangle covers half of pixel (8, 0), so its alpha
    // is 255 * 0.5 = 127.5, stored as 128. The triangle's slanted edge is x + y = 15: the centre
    // of pixel (0, 11) sums to 12 and is inside, that of (3, 14) sums to 18 and is outside.
    dir.writeFile("content/shapes.png.lua", R"(
return {
  width = 16, height = 16,
  draw = function(c)
    c:rect(2, 2, 4, 3, {255, 0, 0})                 -- exact pixels 2..5 x 2..4
    c:rect(8, 0, 0.5, 1, {0, 255, 0})               -- half a pixel: half the alpha
    c:circle(12.5, 12.5, 2, "#0000ff")              -- pixel centre (12, 12) is the disc's centre
    c:line(0, 9.5, 6, 9.5, 1, {255, 255, 255, 128}) -- one row, half transparent
    c:polygon({0, 11, 4, 11, 0, 15}, {10, 20, 30})  -- a right triangle
    c:set(15, 0, {1, 2, 3, 4})
    local r, g, b, a = c:get(15, 0)
    c:set(14, 0, {a, b, g, r})
  end,
}
)");
    // The gradient's ends sit on the centres of pixels 0 and 10, so pixel 5 lies exactly half way:
    // (100, 50, 0) in the linear row. In the radial row it is 5 of 10 pixels out, where colour and
    // alpha are mixed separately and 127.5 becomes 128 in all four channels.
    dir.writeFile("content/ramp.png.lua", R"(
return {
  width = 11, height = 2,
  draw = function(c)
    c:rect(0, 0, 11, 1, c:linear(0.5, 0, 10.5, 0, {0, 0, 0}, {200, 100, 0}))
    c:rect(0, 1, 11, 1, c:radial(0.5, 1.5, 10, {255, 255, 255}, {0, 0, 0, 0}))
  end,
}
)");
    // Halving the alpha leaves the colours alone, so 255 becomes 128 beside an unchanged 100, 150,
    // 200. The Lua asserts run while the image is drawn, so a failed one makes the pack fail. Two
    // seeds may agree by chance at one point, hence the second point in the last assert.
    dir.writeFile("content/fade.png.lua", R"(
return {
  width = 4, height = 4,
  draw = function(c)
    c:clear({100, 150, 200, 255})
    c:multiplyAlpha(0.5)
    c:eraseCircle(0.5, 0.5, 1, 0)
    local v = c:noiseAt(3.3, 1.7, 9, 3)
    assert(v >= 0 and v < 1 and v == c:noiseAt(3.3, 1.7, 9, 3))
    assert(c:noiseAt(3.3, 1.7, 9, 3) ~= c:noiseAt(3.3, 1.7, 10, 3) or c:noiseAt(0.5, 0.5, 9) ~= c:noiseAt(0.5, 0.5, 10))
  end,
}
)");
    const auto result = runDvpack(dir.file("content"), dir.file("data.bin"), dir);
    ASSERT_EQ(result.status, 0) << result.errors;

    const DecodedPng shapes = decodePngRgba(member(dir.file("data.bin"), "shapes.png"));
    ASSERT_EQ(shapes.width, 16u);
    EXPECT_EQ(shapes.pixel(2, 2), rgba(255, 0, 0, 255));
    EXPECT_EQ(shapes.pixel(5, 4), rgba(255, 0, 0, 255));
    EXPECT_EQ(shapes.pixel(6, 4), rgba(0, 0, 0, 0));
    EXPECT_EQ(shapes.pixel(5, 5), rgba(0, 0, 0, 0));
    EXPECT_EQ(shapes.pixel(8, 0)[3], 128);
    EXPECT_EQ(shapes.pixel(12, 12), rgba(0, 0, 255, 255));
    EXPECT_EQ(shapes.pixel(12, 15)[3], 0); // 3 pixels from the centre of a radius-2 disc
    EXPECT_EQ(shapes.pixel(3, 9), rgba(255, 255, 255, 128));
    EXPECT_EQ(shapes.pixel(3, 8)[3], 0);
    EXPECT_EQ(shapes.pixel(0, 11), rgba(10, 20, 30, 255));
    EXPECT_EQ(shapes.pixel(3, 14)[3], 0);
    EXPECT_EQ(shapes.pixel(15, 0), rgba(1, 2, 3, 4));
    EXPECT_EQ(shapes.pixel(14, 0), rgba(4, 3, 2, 1));

    const DecodedPng ramp = decodePngRgba(member(dir.file("data.bin"), "ramp.png"));
    ASSERT_EQ(ramp.width, 11u);
    EXPECT_EQ(ramp.pixel(0, 0), rgba(0, 0, 0, 255));
    EXPECT_EQ(ramp.pixel(5, 0), rgba(100, 50, 0, 255));
    EXPECT_EQ(ramp.pixel(10, 0), rgba(200, 100, 0, 255));
    EXPECT_EQ(ramp.pixel(0, 1), rgba(255, 255, 255, 255));
    EXPECT_EQ(ramp.pixel(5, 1), rgba(128, 128, 128, 128));

    const DecodedPng fade = decodePngRgba(member(dir.file("data.bin"), "fade.png"));
    ASSERT_EQ(fade.width, 4u);
    EXPECT_EQ(fade.pixel(3, 3), rgba(100, 150, 200, 128));
    EXPECT_EQ(fade.pixel(0, 0)[3], 0);
    EXPECT_EQ(fade.pixel(2, 2)[3], 128); // outside the erased disc
}

// The share of pixels of an image that are more than half opaque.
double opaqueShare(const DecodedPng& image) {
    size_t opaque = 0;
    for (size_t i = 3; i < image.rgba.size(); i += 4) opaque += image.rgba[i] > 127;
    // An empty image counts as 0 instead of dividing by zero.
    return image.rgba.empty() ? 0.0 : static_cast<double>(opaque) / static_cast<double>(image.rgba.size() / 4);
}

// The desktop's icons: the window icon's source drawn at another size is the same picture
// (drawn at 64 x 64 it is the window icon itself), and a size outside 1 to 4096 is refused.
TEST(Dvpack, ImageDrawsTheWindowIconAtTheDesktopsSizes) {
    TempDir dir;
    const std::string source = (std::filesystem::path(DRAVOLIN_SOURCE_DIR) / "content/game/icon.png.lua").string();
    // Read from the archive in the build folder, which therefore has to be packed before this test
    // runs.
    const std::vector<u8> windowIcon = member(std::filesystem::path(DRAVOLIN_BINARY_DIR) / "data.bin", "game/icon.png");
    ASSERT_FALSE(windowIcon.empty());
    const auto at64 = runDvpackWith({"image", source, "64", "64", dir.file("64.png").string()}, dir);
    ASSERT_EQ(at64.status, 0) << at64.errors;
    EXPECT_EQ(fileBytes(dir.file("64.png")), windowIcon);

    const double share = opaqueShare(decodePngRgba(windowIcon));
    for (const u32 size : {16u, 256u}) {
        const std::string out = dir.file(std::to_string(size) + ".png").string();
        const auto result = runDvpackWith({"image", source, std::to_string(size), std::to_string(size), out}, dir);
        ASSERT_EQ(result.status, 0) << result.errors;
        // Images of different sizes cannot be compared pixel by pixel, so their opaque shares are:
        // at 16 x 16 the tolerance of 0.04 allows about ten of 256 pixels.
        const DecodedPng icon = decodePngRgba(fileBytes(out));
        ASSERT_EQ(icon.width, size);
        ASSERT_EQ(icon.height, size);
        // The disc on a clear ground, with the crystal's white core in the middle.
        EXPECT_NEAR(opaqueShare(icon), share, 0.04) << size;
        EXPECT_EQ(icon.pixel(0, 0)[3], 0) << size;
        const std::vector<u8> core = icon.pixel(size / 2, size / 2);
        EXPECT_GT(core[0], 160) << size;
        EXPECT_GT(core[2], 220) << size;
        EXPECT_EQ(core[3], 255) << size;
    }

    // The first two parse as numbers but lie beyond either end of the range, the third does not
    // parse, so the messages differ.
    for (const char* bad : {"0", "5000", "big"}) {
        const std::string out = dir.file("bad.png").string();
        const auto result = runDvpackWith({"image", source, bad, "16", out}, dir);
        EXPECT_EQ(result.status, 1) << bad;
        EXPECT_NE(result.errors.find(std::string(bad) == "big" ? "not a size" : "outside 1 to 4096"), std::string::npos)
            << bad << ": " << result.errors;
        EXPECT_FALSE(std::filesystem::exists(out)) << bad;
    }
}

TEST(Dvpack, BadSourcesFailWithTheFileAndTheReason) {
    struct Case {
        const char* what;
        const char* file;
        const char* text;
        const char* message;
    };
    // Each row gives one source and a part of the message it must cause. For io and dofile the
    // expected text comes from Lua's own error for using a nil global, which shows that these are
    // not there at all.
    const Case cases[] = {
        {"missing width", "a.png.lua", "return { height = 4, draw = function(c) end }", "field 'width'"},
        {"width too large", "a.png.lua", "return { width = 5000, height = 4, draw = function(c) end }",
         "outside 1 to 4096"},
        {"no draw function", "a.png.lua", "return { width = 4, height = 4 }", "field 'draw': expected a function"},
        {"not a table", "a.png.lua", "return 5", "must return a table"},
        {"syntax error", "a.png.lua", "return {", "a.png.lua:1:"},
        {"no io library", "a.png.lua", "io.open('/etc/passwd') return {}", "global 'io'"},
        {"no dofile", "a.png.lua", "dofile('/etc/passwd') return {}", "global 'dofile'"},
        {"bad colour", "a.png.lua", "return { width = 2, height = 2, draw = function(c) c:fill('red') end }",
         "colour string"},
        {"output clashes with a plain file", "a.png.lua", "return { width = 1, height = 1, draw = function(c) end }",
         "clashes"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.writeFile(std::string("content/") + c.file, std::string_view(c.text));
        // Compiling a.png.lua gives a.png, and A.png differs from it by case alone, yet must
        // clash. The row is found by its `what` text, so both strings have to change together.
        if (std::string(c.what) == "output clashes with a plain file") dir.writeFile("content/A.png", "plain");
        const auto result = runDvpack(dir.file("content"), dir.file("data.bin"), dir);
        EXPECT_EQ(result.status, 1) << c.what;
        EXPECT_NE(result.errors.find(c.file), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_NE(result.errors.find(c.message), std::string::npos) << c.what << ": " << result.errors;
        EXPECT_FALSE(std::filesystem::exists(dir.file("data.bin"))) << c.what;
    }
}

} // namespace
