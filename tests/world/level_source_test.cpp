// The packed demo content and the level source kind, through the real dvpack program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/assets/archive.h"
#include "engine/assets/reader.h"
#include "tests/support/archive_fixture.h"
#include "tests/world/registry_fixture.h"
#include "world/level/level_file.h"

namespace {

// The archive in the build tree, so it must have been built before these tests run.
const std::filesystem::path kBuiltData = std::filesystem::path(DRAVOLIN_BINARY_DIR) / "data.bin";

// Single quotes keep the shell from splitting a path at its spaces.
std::string quoted(const std::filesystem::path& p) { return "'" + p.string() + "'"; }

// Runs dvpack over `content`; returns its exit status and puts its messages in `errors`.
int runDvpack(const std::filesystem::path& content, const std::filesystem::path& out, const TempDir& scratch,
              std::string& errors) {
    const std::filesystem::path log = scratch.file("dvpack.log");
    // Only the error stream goes to the log, because the tests look for dvpack's messages there.
    const std::string command = quoted(std::filesystem::path(DRAVOLIN_BINARY_DIR) / "dvpack") + " " + quoted(content) +
                                " " + quoted(out) + " 2>" + quoted(log);
    const int raw = std::system(command.c_str());
    std::ifstream in(log);
    // The empty braces make the end-of-stream iterator, so the whole log is taken, line breaks
    // included.
    errors.assign(std::istreambuf_iterator<char>(in), {});
    // std::system returns a wait status here, not the exit code itself. A shell that did not exit
    // normally gives -1, which no test takes for success.
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Reads a level member of `archive` (the game's archive is pointed back at data.bin after).
LevelData readPackedLevel(const std::filesystem::path& archive, const char* member) {
    setArchivePath(archive.string());
    LevelData data;
    // The reader has to be opened between the two path changes. It stays usable after
    // closeArchive, so the path is put back before the read, and a throwing read cannot leave
    // later tests on the wrong archive.
    FS::ReaderFile reader(member);
    closeArchive();
    setArchivePath("data.bin");
    LevelFile::read(reader, data);
    // Leftover bytes would mean that the packer and the reader disagree about the layout.
    EXPECT_EQ(reader.tell(), reader.size());
    return data;
}

} // namespace

TEST(DemoLevel, EverySectionIsPresentInTheBuiltArchive) {
    const LevelData level = readPackedLevel(kBuiltData, "game/data/levels/demo.level");
    EXPECT_GT(level.objects.count(), 0u);
    EXPECT_GT(level.meshes.count(), 0u);
    EXPECT_GT(level.transitions.count(), 0u);
    EXPECT_GT(level.items.count(), 0u);
    EXPECT_GT(level.messageTriggers.count(), 0u);
    EXPECT_GT(level.dialogTriggers.count(), 0u);
    EXPECT_GT(level.collisions.count(), 0u);
    EXPECT_GT(level.spawnPoints.count(), 0u);
    EXPECT_GT(level.decorations.count(), 0u);
    EXPECT_GT(level.effects.count(), 0u);
    EXPECT_GT(level.shops.count(), 0u);
    // An assertion that ends the test, because the next line indexes entry 0.
    ASSERT_GT(level.entryPoints.count(), 0u);
    EXPECT_EQ(level.entryPoints[0].name, "start");
    EXPECT_FALSE(level.trailer.musicName.empty());

    // Things the counts above cannot show. Each flag is gathered over all records, so one match
    // anywhere is enough.
    bool someLayerList = false, someLayerBox = false, someFloor = false;
    for (const LevelMeshRecord& m : level.meshes) someLayerList |= m.layerLists.count() > 0;
    for (const CollisionRecord& c : level.collisions) {
        // Layer 0 counts as a layer; only negative values mean none.
        someLayerBox |= c.layer >= 0;
        someFloor |= c.name == "FLOOR";
    }
    EXPECT_TRUE(someLayerList);
    EXPECT_TRUE(someLayerBox);
    EXPECT_TRUE(someFloor);
}

TEST_F(RegistryTest, BuiltArchiveCarriesTheEntityFile) {
    setArchivePath(kBuiltData.string());
    // An expectation rather than an assertion, so the test carries on and the archive path is
    // restored even when init throws.
    EXPECT_NO_THROW(EntityRegistery::init());
    closeArchive();
    setArchivePath("data.bin");
}

// Each source is packed by the real program. A good one is read back; a bad one must fail with a
// message. The two index cases use a mesh with one vertex, where 1 is the first index out of
// range.
TEST(LevelSource, CompilesATableAndRefusesMistakes) {
    struct Case {
        const char* what;
        const char* source;
        const char* error; // "" when it must pack
    } cases[] = {
        {"minimal", "return { entryPoints = { { name = 'start', x = 1, z = 2 } }, music = 'm.ogg' }", ""},
        {"mesh",
         "return { meshes = { { name = 'g', vertices = { {0,0,0,0,0,0xFF0000}, {1,0,0,1,0,0}, {0,0,1,0,1,0} },"
         " triangles = { {0,1,2} }, layers = { { layer = 3, vertices = { 0, 2 } } } } } }",
         ""},
        {"misspelt field", "return { entrypoints = {} }", "unknown field 'entrypoints'"},
        {"triangle beyond the vertices",
         "return { meshes = { { name = 'g', vertices = { {0,0,0,0,0,0} },"
         " triangles = { {0,0,1} } } } }",
         "vertex index 1 is not in the mesh"},
        {"layer entry beyond the vertices",
         "return { meshes = { { name = 'g', vertices = { {0,0,0,0,0,0} },"
         " layers = { { layer = 1, vertices = { 1 } } } } } }",
         "layer entry 1 names no vertex"},
        {"string for a number", "return { items = { { x = 'left', z = 0, id = 1 } } }", "x"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so an out.bin from an earlier case cannot be mistaken for
        // this one's.
        TempDir dir;
        // The source ends in .level.lua but is read back as t.level: packing compiles it and drops
        // the .lua.
        dir.writeFile("content/game/data/levels/t.level.lua", std::string(c.source));
        std::string errors;
        const int status = runDvpack(dir.file("content"), dir.file("out.bin"), dir, errors);
        if (*c.error == 0) {
            // Without a successful run there is no archive to read, so the test ends here and
            // shows dvpack's own messages.
            ASSERT_EQ(status, 0) << c.what << ": " << errors;
            const LevelData level = readPackedLevel(dir.file("out.bin"), "game/data/levels/t.level");
            // Converted to a string because comparing two char pointers would compare addresses.
            if (std::string(c.what) == "mesh") {
                ASSERT_EQ(level.meshes.count(), 1u);
                EXPECT_EQ(level.meshes[0].vertices[0].colour, 0xFF0000u);
                EXPECT_EQ(level.meshes[0].layerLists[0].vertices[1], 2u);
            } else {
                EXPECT_EQ(level.entryPoints[0].z, 2.0f);
                EXPECT_EQ(level.trailer.musicName, "m.ogg");
            }
        } else {
            EXPECT_NE(status, 0) << c.what;
            EXPECT_NE(errors.find(c.error), std::string::npos) << c.what << ": " << errors;
            // The message must also name the source file, so that whoever wrote the level can find
            // the mistake.
            EXPECT_NE(errors.find("t.level.lua"), std::string::npos) << c.what << ": " << errors;
        }
    }
}
