/*
 * Checks how file names are normalised and how members are read from a zip archive, on disk or in
 * memory. Tests that need an archive fill or repoint the one in use, then read by name.
 * getFileData keeps the bytes in sharedFileData, so each call replaces what the last one returned,
 * while readArchiveFile hands over an array the caller must delete[]. Failures give null, and the
 * tests that capture stdout compare the exact text, so changing a message's wording or order
 * breaks them.
 */
#include "engine/assets/archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/support/archive_fixture.h"
#include "tools/formats/zip_writer.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

std::string textOf(const u8* data, u32 size) { return std::string(reinterpret_cast<const char*>(data), size); }

TEST(NormalizePath, CollapsesParentsAndTurnsBackslashes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // "a/b/c/../../d" takes two passes: the first "/.." removes "/c" and leaves "a/b/../d", the
    // second removes "/b" and leaves "a/d". In "x/a/..b" the three characters "/.." count as a
    // parent even with a name right behind them, so "/a/.." goes and "xb" is left.
    const Case cases[] = {
        {"game/data/images/../font/x", "game/data/font/x"},
        {"a/b/../c", "a/c"},
        {"a/b/c/../../d", "a/d"},
        {"game\\data\\images\\cursor\\cursor.png", "game/data/images/cursor/cursor.png"},
        {"a\\b\\..\\c", "a/c"},
        {"plain.txt", "plain.txt"},
        {"./x/y", "./x/y"},
        // A parent with no '/' before it: the first component goes with the "/..".
        {"a/../b", "b"},
        {"/../b", "b"},
        {"a/..", ""},
        {"a/../../b", "../b"},
        {"x/a/..b", "xb"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(normalizePath(c.in), c.out) << c.in;
}

// Each "/.." has to be consumed for the work to end. Only the absence of "/.." is checked, because
// a ".." with no slash before it may stay at the front, as in "../b" above.
TEST(NormalizePath, EndsOnLongRunsOfParents) {
    std::string name = "a";
    for (int i = 0; i < 2000; ++i) name += "/..";
    name += "/z";
    const std::string out = normalizePath(name);
    EXPECT_EQ(out.find("/.."), std::string::npos) << out;
}

// gtest builds a new object for each TEST_F, so members added in one test do not show up in the
// next.
class Archive : public testing::Test {
protected:
    ArchiveFixture archive;
};

TEST_F(Archive, CaseBackslashesAndDotSlashReachOneMember) {
    archive.addText("game/data/images/cursor/cursor.png", "cursor");
    archive.addText("game/Mixed.TXT", "mixed", false);
    archive.write();
    for (const char* name : {"game/data/images/cursor/cursor.png", "./game/data/images/cursor/cursor.png",
                             "GAME/DATA/IMAGES/CURSOR/CURSOR.PNG", "game\\data\\images\\cursor\\cursor.png",
                             "game/data/images/x/../cursor/cursor.png"}) {
        // The pointer belongs to the shared buffer and is not deleted here; its length is found
        // only in sharedFileData->size.
        const u8* data = getFileData(name);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(textOf(data, sharedFileData->size), "cursor") << name;
    }
    ASSERT_NE(getFileData("game/mixed.txt"), nullptr);
    EXPECT_EQ(textOf(sharedFileData->data, sharedFileData->size), "mixed");
    // readArchiveFile itself does not drop "./": only the shared-buffer read does.
    u32 size = 7;
    EXPECT_EQ(readArchiveFile("./game/mixed.txt", size), nullptr);
    EXPECT_EQ(size, 7u);
}

// An empty member must differ from an absent one: the pointer is not null, the size is 0 and one
// zero byte can still be read. This holds for deflated and stored members alike.
TEST_F(Archive, ZeroLengthMemberIsOneZeroByte) {
    archive.add("empty.bin", {}, true);
    archive.add("empty-stored.bin", {}, false);
    archive.write();
    for (const char* name : {"empty.bin", "empty-stored.bin"}) {
        u32 size = 99;
        u8* data = readArchiveFile(name, size);
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(data[0], 0);
        delete[] data;
    }
}

TEST_F(Archive, NamesOf255BytesAreFoundAnd256AreNot) {
    // 2 + 253 = 255 bytes, the longest name that is found. The limit counts after normalising: the
    // last name in this test has 6 + 254 = 260 bytes as given, and dropping "/x/.." brings it to
    // 255.
    const std::string longest = "d/" + std::string(253, 'n');
    archive.addText(longest, "long");
    archive.write();
    u32 size = 0;
    u8* data = readArchiveFile(longest, size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(textOf(data, size), "long");
    delete[] data;

    const std::string tooLong = longest + "n";
    CaptureStdout();
    EXPECT_EQ(loadArchiveFile(tooLong, size), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "Can't open file: " + tooLong + "\n");
    // A 256-byte name that normalises to 255 bytes is looked up under the short name.
    EXPECT_NE(getFileData(("d/x/.." + longest.substr(1)).c_str()), nullptr);
}

TEST_F(Archive, MissingArchiveThenPresent) {
    archive.useWithoutWriting();
    CaptureStdout();
    EXPECT_EQ(getFileData("./a.txt"), nullptr);
    // The 5 is a marker: a failed load must leave the caller's size untouched.
    u32 size = 5;
    EXPECT_EQ(loadArchiveFile("b\\c.txt", size), nullptr);
    EXPECT_EQ(size, 5u);
    // Two reads fail but the archive is reported once, while each file gets its own line.
    // getFileData prints the name without its "./", loadArchiveFile prints it as it was passed,
    // backslash included.
    EXPECT_EQ(GetCapturedStdout(), "Can't open archive: " + archive.archivePath().string() +
                                       " (missing)\nCan't open file: a.txt\nCan't open file: b\\c.txt\n");

    // The open is tried again on every read, so an archive that appears later is found.
    ZipWriter zip;
    zip.addText("a.txt", "here");
    ASSERT_TRUE(zip.write(archive.archivePath().string()));
    ASSERT_NE(getFileData("a.txt"), nullptr);
    EXPECT_EQ(textOf(sharedFileData->data, sharedFileData->size), "here");
}

TEST_F(Archive, AnArchiveThatDoesNotOpenIsNamedOnceWithItsReason) {
    ZipWriter zip;
    zip.addText("a.txt", "a member long enough to be worth cutting in half");
    std::vector<u8> cut = zip.bytes();
    // A zip keeps its directory at the end, so the first half alone cannot be recognised as an
    // archive.
    cut.resize(cut.size() / 2);
    struct Case {
        const char* what;
        std::vector<u8> bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"nothing there", {}, "missing"},
        {"an empty file", {}, "empty"},
        {"text", bytesOf("this is not a zip archive at all"), "not a zip archive"},
        {"an archive cut short", cut, "not a zip archive"},
    };
    for (const Case& c : cases) {
        const std::filesystem::path path = archive.dir().file(c.what);
        // The first two cases both have no bytes, so the reason decides whether a file is created
        // at all. Writing the "missing" case would turn it into the "empty" one.
        if (std::string_view(c.reason) != "missing") archive.dir().writeFile(c.what, c.bytes);
        setArchivePath(path.string());
        CaptureStdout();
        EXPECT_EQ(getFileData("a.txt"), nullptr) << c.what;
        EXPECT_EQ(getFileData("b.txt"), nullptr) << c.what;
        EXPECT_EQ(GetCapturedStdout(), "Can't open archive: " + path.string() + " (" + c.reason +
                                           ")\nCan't open file: a.txt\nCan't open file: b.txt\n")
            << c.what;
    }
}

TEST_F(Archive, AnArchiveInMemoryReadsAsTheFileWould) {
    ZipWriter zip;
    zip.addText("a.txt", "deflated text, deflated text, deflated text");
    zip.addText("B/c.txt", "stored", false);
    const std::vector<u8> bytes = zip.bytes();
    setArchiveBytes(bytes.data(), bytes.size());
    ASSERT_NE(getFileData("a.txt"), nullptr);
    EXPECT_EQ(textOf(sharedFileData->data, sharedFileData->size), "deflated text, deflated text, deflated text");
    ASSERT_NE(getFileData("b\\C.TXT"), nullptr);
    EXPECT_EQ(textOf(sharedFileData->data, sharedFileData->size), "stored");

    const std::vector<u8> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    setArchiveBytes(cut.data(), cut.size(), "cut.bin");
    CaptureStdout();
    EXPECT_EQ(getFileData("a.txt"), nullptr);
    // Null with length 0 is reported as "empty", not "missing". Setting a new source also allows a
    // new archive line, although the one for cut.bin was already printed.
    setArchiveBytes(nullptr, 0, "none.bin");
    EXPECT_EQ(getFileData("a.txt"), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "Can't open archive: cut.bin (not a zip archive)\nCan't open file: a.txt\n"
                                   "Can't open archive: none.bin (empty)\nCan't open file: a.txt\n");
}

TEST_F(Archive, SharedBufferIsReplacedAndAFailedReadLeavesItEmpty) {
    archive.addText("one.txt", "first");
    archive.addText("two.txt", "second!");
    archive.write();
    const u8* first = getFileData("one.txt");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sharedFileData->size, 5u);
    const u8* second = getFileData("two.txt");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(sharedFileData->data, second);
    EXPECT_EQ(textOf(second, sharedFileData->size), "second!");
    // "second!" has 7 bytes, so index 7 is one past the reported size: a zero follows the contents
    // and is not counted.
    EXPECT_EQ(second[7], 0);

    CaptureStdout();
    EXPECT_EQ(getFileData("./three.txt"), nullptr);
    EXPECT_EQ(GetCapturedStdout(), "Can't open file: three.txt\n");
    // Unlike readArchiveFile, which leaves the caller's size alone, a failed shared read clears
    // both fields, so the old contents cannot be taken for the new file.
    EXPECT_EQ(sharedFileData->data, nullptr);
    EXPECT_EQ(sharedFileData->size, 0u);
}

// release() must null the pointer as it frees the array, or the second call would free it again.
TEST(FileData, ReleaseTwiceIsSafe) {
    FileData file;
    file.data = new u8[4];
    file.size = 3;
    file.release();
    EXPECT_EQ(file.data, nullptr);
    EXPECT_EQ(file.size, 0u);
    file.release();
}

// The first member's data begins after its 30-byte local header, name and extra field.
size_t firstMemberDataOffset(const std::vector<u8>& zip) {
    // Both lengths are 16-bit, low byte first. For "a.txt" with no extra field the data starts at
    // 30 + 5 = 35.
    const size_t nameLength = zip[26] | (zip[27] << 8);
    const size_t extraLength = zip[28] | (zip[29] << 8);
    return 30 + nameLength + extraLength;
}

TEST_F(Archive, CorruptedMembersGiveNullAndTheLine) {
    for (bool deflate : {true, false}) {
        std::string text;
        for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + (i * 7919) % 26);
        // The set names the members to store; an empty set leaves a.txt deflated.
        archive.write({{"a.txt", bytesOf(text)}}, deflate ? std::set<std::string>{} : std::set<std::string>{"a.txt"});
        closeArchive();
        std::vector<u8> zip = fileBytes(archive.archivePath());
        // XOR with a non-zero value always changes the byte. A stored member keeps its length and
        // has no structure to break, so the damage shows only in its checksum.
        zip[firstMemberDataOffset(zip) + 20] ^= 0x5A;
        // This must overwrite the file at archivePath(), after closeArchive(), so that the read
        // below opens the changed bytes.
        archive.dir().writeFile("data.bin", zip);

        CaptureStdout();
        EXPECT_EQ(getFileData("a.txt"), nullptr) << (deflate ? "deflated" : "stored");
        EXPECT_EQ(GetCapturedStdout(), "Can't open file: a.txt\n");
        EXPECT_EQ(sharedFileData->size, 0u);
    }
}

TEST_F(Archive, DeclaredSizeFarBeyondTheArchiveIsRefused) {
    // A stored member must declare its stored size; a deflated one at most what deflate can
    // expand its bytes to (about 1032 to 1).
    for (bool deflate : {false, true}) {
        archive.write({{"a.txt", bytesOf("small, but not very small")}},
                      deflate ? std::set<std::string>{} : std::set<std::string>{"a.txt"});
        closeArchive();
        // The text has 25 bytes. Even 30 compressed bytes at 1032 to 1 would give only about
        // 31,000, far below the size patched in below.
        std::vector<u8> zip = fileBytes(archive.archivePath());
        // Patch the uncompressed size in the central directory entry to almost 4 GB.
        size_t central = zip.size();
        for (size_t i = 0; i + 4 <= zip.size(); ++i) {
            if (zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2) central = i;
        }
        ASSERT_LT(central, zip.size());
        // Confirms that the entry was located and that this round really tests the intended
        // method: 8 is deflate, 0 is stored.
        ASSERT_EQ(zip[central + 10], deflate ? 8 : 0); // the compression method
        // Four bytes of 0xF0 read as 4,042,322,160. Only the directory entry changes; the local
        // header keeps its own value.
        for (int k = 0; k < 4; ++k) zip[central + 24 + k] = 0xF0;
        archive.dir().writeFile("data.bin", zip);
        CaptureStdout();
        EXPECT_EQ(getFileData("a.txt"), nullptr) << (deflate ? "deflated" : "stored");
        EXPECT_EQ(GetCapturedStdout(), "Can't open file: a.txt\n");
    }
}

} // namespace
