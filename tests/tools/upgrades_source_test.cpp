/*
 * Compiles Lua upgrade tables in a temporary folder and checks both outcomes: a good table is read
 * back through UpgradeTable, a bad one must raise an error that mentions what is wrong. The texts
 * source is written before each compile, because the upgrades source refers to it by path and
 * takes its text ids from it. compileError reduces the outcome to a string, empty for an accepted
 * source.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "flow/menu/upgrade_table.h"
#include "tests/support/archive_fixture.h"
#include "tools/pack/source_kind.h"

namespace {

const char* kPath = "game/data/compress/xml_bin/upgrades.upgrades.lua";
const char* kMember = "game/data/compress/xml_bin/upgrades.bin";

// Compiles an upgrades source in a temporary content folder that also holds a small texts
// source with the ids "up_a" and "up_b".
std::map<std::string, std::vector<u8>> compile(const TempDir& dir, const std::string& text) {
    dir.writeFile("game/data/text/t.texts.lua",
                  "return { { id = 'up_a', en = 'A', fr = 'A', de = 'A', it = 'A', es = 'A', ja = 'A' },"
                  "         { id = 'up_b', en = 'B', fr = 'B', de = 'B', it = 'B', es = 'B', ja = 'B' } }");
    const dvpack::SourceKind* kind = dvpack::findSourceKind(kPath);
    EXPECT_NE(kind, nullptr);
    if (!kind) return {};
    dvpack::Source source{dir.writeFile(kPath, text), dir.path(), dvpack::memberNameFor(kPath, *kind)};
    std::vector<dvpack::Member> out;
    kind->compile(source, out);
    std::map<std::string, std::vector<u8>> byName;
    for (auto& m : out) byName[m.name] = std::move(m.bytes);
    return byName;
}

std::string compileError(const std::string& text) {
    TempDir dir;
    try {
        compile(dir, text);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(UpgradesSource, RecordsInFileOrderWithTheirLevels) {
    TempDir dir;
    const auto members = compile(dir, R"(
        return {
          texts = "game/data/text/t.texts.lua",
          upgrades = {
            { id = 10, name = "regeneration", text = "up_b", levels = { { cost = 0, 0, 0 }, { cost = 200, 1, 120, 7 } } },
            { id = 2, name = "crossbow", levels = { { cost = 0, 1.0 }, { cost = 100, 1.25 } } },
          },
        })");
    ASSERT_EQ(members.size(), 1u);
    const std::vector<u8>& bytes = members.at(kMember);
    FS::ReaderBuffer reader(bytes.data(), static_cast<u32>(bytes.size()), false);
    UpgradeTable t;
    ASSERT_TRUE(t.read(reader));
    ASSERT_EQ(t.count(), 2u);
    // Id 10 stands before id 2 in the source, so this fails if the records are ever sorted by id.
    EXPECT_EQ(t.record(0).id, 10u);
    const UpgradeRecord* regen = t.byId(10);
    ASSERT_NE(regen, nullptr);
    ASSERT_EQ(regen->levelCount(), 2u);
    EXPECT_EQ(regen->levels[1].cost, 200);
    EXPECT_EQ(regen->levels[1].value1, 1.0f);
    // In { cost = 200, 1, 120, 7 } the cost is a named field, so Lua numbers the bare values 1 to
    // 3, and they become value1 to value3.
    EXPECT_EQ(regen->levels[1].value2, 120.0f);
    EXPECT_EQ(regen->levels[1].value3, 7.0f);
    EXPECT_EQ(t.byId(2)->levels[1].value1, 1.25f);
    EXPECT_EQ(t.byId(2)->levels[1].value2, 0.0f) << "missing values are 0";
}

TEST(UpgradesSource, MistakesAreRefusedWithTheirField) {
    const std::string ok = "{ cost = 0, 1 }";
    // An empty extra leaves out the texts line, which the case of a text id without a texts source
    // needs.
    auto source = [](const std::string& upgrades, const std::string& extra = "texts = 'game/data/text/t.texts.lua',") {
        return "return { " + extra + " upgrades = { " + upgrades + " } }";
    };
    struct Case {
        std::string text;
        const char* mentions;
    };
    // Each table has one mistake, so the error can be tied to it. Ids 20 and -1 are refused while
    // 1, 2 and 10 pass elsewhere in these tests; up_c is not among the ids of the texts source;
    // unknown keys such as price and colour are errors, not ignored.
    const Case cases[] = {
        {source("{ id = 20, name = 'x', levels = { " + ok + " } }"), "id"},
        {source("{ id = -1, name = 'x', levels = { " + ok + " } }"), "id"},
        {source("{ id = 1, name = 'x', levels = { " + ok + " } }, { id = 1, name = 'y', levels = { " + ok + " } }"),
         "twice"},
        {source("{ id = 1, name = 'x', levels = {} }"), "base level"},
        {source("{ id = 1, name = 'x', levels = { { cost = -5, 1 } } }"), "cost"},
        {source("{ id = 1, name = 'x', levels = { { cost = 0, 1, 2, 3, 4 } } }"), "three"},
        {source("{ id = 1, name = 'x', levels = { { cost = 0, price = 3 } } }"), "price"},
        {source("{ id = 1, name = 'x', text = 'up_c', levels = { " + ok + " } }"), "up_c"},
        {source("{ id = 1, name = 'x', text = 'up_a', levels = { " + ok + " } }", ""), "texts"},
        {source("{ id = 1, levels = { " + ok + " } }"), "name"},
        {source("{ id = 1, name = 'x', levels = { " + ok + " }, colour = 3 }"), "colour"},
        {source("{ id = 1, name = 'x', levels = { { cost = 0, 'fast' } } }"), "levels"},
    };
    for (const Case& c : cases) {
        const std::string error = compileError(c.text);
        // An accepted source gives an empty error, which contains none of the words, so it fails
        // here as well. EXPECT lets the remaining cases run.
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << "\n-> " << error;
    }
    // The counterpart of the refusals: the same table shape with a known text id compiles, so the
    // errors above do not come from the shared parts of the source.
    EXPECT_EQ(compileError(source("{ id = 1, name = 'x', text = 'up_a', levels = { " + ok + " } }")), "");
}
