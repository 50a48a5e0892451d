/*
 * Checks the zip writer from three sides: which member names it accepts, that its bytes depend on
 * the members and not on the order of adding them, and that a written archive satisfies both the
 * unzip tool and the engine's own archive reader.
 */
#include "tools/formats/zip_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/assets/archive.h"
#include "tests/support/archive_fixture.h"

namespace {

TEST(ZipWriter, RefusesNamesTheLookupCouldNeverFind) {
    ZipWriter zip;
    std::string reason;
    EXPECT_TRUE(zip.addText("game/a.txt", "a"));
    EXPECT_FALSE(zip.addText("game\\b.txt", "b", true, &reason));
    EXPECT_NE(reason.find("backslash"), std::string::npos);
    EXPECT_FALSE(zip.addText("game/x/../b.txt", "b"));
    EXPECT_FALSE(zip.addText("", "b"));
    EXPECT_FALSE(zip.addText(std::string(256, 'n'), "b"));
    EXPECT_TRUE(zip.addText(std::string(255, 'n'), "b"));
    // Names are compared without regard to ASCII case, so this one repeats game/a.txt, and the
    // reason quotes the name already held.
    EXPECT_FALSE(zip.addText("GAME/A.txt", "dup", true, &reason));
    EXPECT_NE(reason.find("game/a.txt"), std::string::npos);
    EXPECT_EQ(zip.lastError(), reason);
    // Only ASCII letters fold, as in the lookup: these two are different members.
    EXPECT_TRUE(zip.addText("game/\xC3\x89.txt", "E acute"));
    EXPECT_TRUE(zip.addText("game/\xC3\xA9.txt", "e acute"));
    // Only accepted names count: game/a.txt, the one of 255 letters and the two accented ones.
    EXPECT_EQ(zip.count(), 4u);
}

TEST(ZipWriter, SameMembersGiveTheSameBytesWhateverTheOrder) {
    ZipWriter a, b;
    a.addText("z.txt", "last");
    a.addText("a.txt", std::string(1000, 'x'));
    a.addText("m/stored.bin", "kept as is", false);
    b.addText("m/stored.bin", "kept as is", false);
    b.addText("a.txt", std::string(1000, 'x'));
    b.addText("z.txt", "last");
    EXPECT_EQ(a.bytes(), b.bytes());
}

TEST(ZipWriter, ArchivePassesUnzipAndReadsBack) {
    TempDir dir;
    ZipWriter zip;
    zip.addText("game/deflated.txt", std::string(5000, 'q'));
    zip.addText("game/stored.txt", "stored", false);
    zip.add("game/empty.bin", {});
    const std::string path = dir.file("data.bin").string();
    ASSERT_TRUE(zip.write(path));
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
    // unzip -t checks the members against their CRCs and exits with 0 if all are good; the tool
    // has to be installed.
    const std::string command = "unzip -tq '" + path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);

    setArchivePath(path);
    u32 size = 99;
    u8* data = readArchiveFile("game/deflated.txt", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data), size), std::string(5000, 'q'));
    delete[] data;
    data = readArchiveFile("game/stored.txt", size);
    ASSERT_NE(data, nullptr);
    // Built without the size, so this relies on a zero byte after the six bytes of content.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data)), "stored");
    delete[] data;
    // The archive path outlives the test, so the archive is closed and the path put back before
    // the temporary folder goes.
    closeArchive();
    setArchivePath("data.bin");
}

} // namespace
