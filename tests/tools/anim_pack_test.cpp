// dvpack's animation kind: a "*.anim.lua" source becomes the compiled "*.bin" beside it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "engine/render/anim_file.h"
#include "tests/support/archive_fixture.h"

namespace {

// Single quotes make the shell take spaces and other special characters literally, so a path must
// not hold a single quote itself.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs the real packer; returns its exit status and fills `errors` with what it printed.
int pack(const TempDir& dir, std::string& errors) {
    // Lies beside the content directory, not in it, so the log is no part of the packer's input.
    const auto log = dir.file("dvpack.log");
    const std::string command = quoted(std::filesystem::path(DRAVOLIN_BINARY_DIR) / "dvpack") + " " +
                                quoted(dir.file("content")) + " " + quoted(dir.file("data.bin")) + " 2>" + quoted(log);
    // The value from system is a wait status, not an exit code, which is why it is unpacked below
    // before a test compares it.
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    errors.assign(std::istreambuf_iterator<char>(in), {});
    // A packer ended by a signal has no exit code; -1 then differs from both the 0 and the 1 the
    // tests expect.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

} // namespace

TEST(AnimPack, SourceBecomesTheCompiledMember) {
    TempDir dir;
    // The loop makes four keys at frames 0 to 3, turned by 0, 90, 180 and 270 degrees.
    dir.writeFile("content/game/data/compress/xml_bin/spin.anim.lua", std::string_view(R"(
local keys = {}
for f = 0, 3 do keys[#keys + 1] = { frame = f, rotation = 90 * f } end
return { sources = { "game/data/images/x" },
         compositions = { { fps = 8, width = 16, height = 16,
                            layers = { { source = 1, width = 16, height = 16, keys = keys } } } } }
)"));
    std::string errors;
    // Stops here when packing fails, since every read below needs the archive.
    ASSERT_EQ(pack(dir, errors), 0) << errors;

    // Archive reads go through one path shared by the whole process, so it points at the packed
    // file only for the reads below.
    setArchivePath(dir.file("data.bin").string());
    AnimFile f;
    {
        // The inner block ends the reader before the archive is closed.
        FS::ReaderFile reader("game/data/compress/xml_bin/spin.bin");
        AnimFile::read(reader, f);
    }
    u32 size = 0;
    u8* source = readArchiveFile("game/data/compress/xml_bin/spin.anim.lua", size);
    // The default archive is restored before the assertions, so a failed ASSERT that leaves early
    // cannot pass this path on to later tests.
    closeArchive();
    freeSharedFileData();
    setArchivePath("data.bin");
    EXPECT_EQ(source, nullptr) << "the source itself is not packed";
    // Does nothing for the expected null; frees the buffer when the check above has failed.
    delete[] source;
    ASSERT_EQ(f.compositions.count(), 1u);
    // Frames count from 0, so a last key at frame 3 gives a length of 4.
    EXPECT_EQ(f.compositions[0].frameCount(), 4);
    EXPECT_FLOAT_EQ(f.compositions[0].layers[0].keys[3].rotation, 270);
}

TEST(AnimPack, BadSourceStopsThePackNamingTheFile) {
    TempDir dir;
    // With an empty source list, source 1 has no entry to refer to.
    dir.writeFile("content/bad.anim.lua",
                  std::string_view("return { sources = {}, compositions = { { fps = 8, layers = { { source = 1, "
                                   "keys = { {} } } } } } }"));
    std::string errors;
    EXPECT_EQ(pack(dir, errors), 1);
    EXPECT_NE(errors.find("bad.anim.lua"), std::string::npos) << errors;
    EXPECT_NE(errors.find("'source'"), std::string::npos) << errors;
    // A refused source leaves no archive behind, not even a partial one.
    EXPECT_FALSE(std::filesystem::exists(dir.file("data.bin")));
}

TEST(AnimPack, AnchorMeasuredFromTheCellStopsThePack) {
    TempDir dir;
    // The torso cell lies at x 32 of the sheet; its centre is (48, 16), not (16, 16).
    dir.writeFile("content/game/data/compress/xml_bin/hero.anim.lua", std::string_view(R"(
return { sources = { "game/data/images/hero" },
         compositions = { { fps = 8, width = 64, height = 64, layers = {
           { name = "head", source = 1, sourceX = 0, width = 32, height = 32,
             keys = { { anchorX = 16, anchorY = 16 } } },
           { name = "torso", source = 1, sourceX = 32, width = 32, height = 32,
             keys = { { anchorX = 48, anchorY = 16 }, { frame = 1, anchorX = 16, anchorY = 16 } } } } } } }
)"));
    std::string errors;
    EXPECT_EQ(pack(dir, errors), 1);
    // The head's anchor fits its own cell, x 0 to 32. The torso's cell spans x 32 to 64, so its
    // key at 48 passes and the one at 16 is refused; the message counts keys from 1 but gives the
    // frame as written.
    for (const char* part : {"hero.anim.lua", "member 'game/data/compress/xml_bin/hero.bin'",
                             "composition 1 layer 2 'torso' key 2 (frame 1)", "anchor (16, 16) lies outside"})
        EXPECT_NE(errors.find(part), std::string::npos) << part << " in: " << errors;
    EXPECT_FALSE(std::filesystem::exists(dir.file("data.bin")));
}
